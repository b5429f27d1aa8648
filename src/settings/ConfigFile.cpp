#include "settings/ConfigFile.h"

#include "settings/ConfigReader.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr char PathSeparator = '\\';
constexpr std::string_view LineEnd = "\r\n";

// The last separator from the path's last character back to its second; a separator in front
// alone is not taken as the end of a directory.
std::optional<std::size_t> LastSeparator(const std::string& path)
{
    for (std::size_t index = path.size(); index > 1; --index) {
        if (path[index - 1] == PathSeparator)
            return index - 1;
    }
    return std::nullopt;
}

std::string PathInDirectory(std::string_view directory)
{
    std::string path(directory);
    path += PathSeparator;
    path += ConfigFileName;
    return path;
}

std::uint8_t LowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

const char* FlagText(bool flag)
{
    return flag ? "1" : "0";
}

} // namespace

std::optional<std::string> ConfigPathForReading(const std::string& executablePath)
{
    const auto separator = LastSeparator(executablePath);
    if (!separator)
        return std::nullopt;
    return PathInDirectory(std::string_view(executablePath).substr(0, *separator));
}

std::string ConfigPathForWriting(const std::string& executablePath)
{
    const auto separator = LastSeparator(executablePath);
    return PathInDirectory(std::string_view(executablePath).substr(0, separator.value_or(0)));
}

void ReadFileOptions(FontDesc& font, ConfigStorage& storage, SaverSettingsRecord& settings)
{
    const auto path = ConfigPathForReading(storage.ExecutablePath());
    if (!path)
        return;
    // Owning the input here closes the file on every way out, the exceptions included.
    const std::unique_ptr<ConfigInput> input = storage.OpenForReading(*path);
    if (!input)
        return;
    ConfigReader reader(*input);

    const ConfigReader::TextLine header = reader.ReadTextLine(std::strlen(ConfigHeader));
    if (header.Longer || header.Kept != ConfigHeader)
        return;

    settings.ShowText = reader.ReadInteger() != 0;
    settings.DisplayText = reader.ReadTextLine(MaxDisplayTextLength).Kept;

    const std::int32_t hundredths = reader.ReadInteger();
    if (hundredths >= 0 && hundredths <= MaxThicknessHundredths)
        settings.Thickness = HundredthsToThickness(hundredths);

    const std::int32_t style = reader.ReadInteger();
    if (style >= 0 && style < MotionStyleCount)
        settings.MotionStyle = static_cast<std::uint8_t>(style);

    font.Charset = LowByte(reader.ReadInteger());
    font.SetFaceName(reader.ReadTextLine(MaxFaceNameLength).Kept);

    // The bold line sets the whole style, so italic only survives through the line after it.
    font.Bold = reader.ReadInteger() == 1;
    font.Italic = false;
    if (reader.ReadInteger() == 1)
        font.Italic = true;
}

std::string FormatFileOptions(const std::string& text, const FontDesc& font, const SaverSettingsRecord& settings)
{
    std::string content;
    const auto addLine = [&content](std::string_view line) {
        content.append(line);
        content.append(LineEnd);
    };
    addLine(ConfigHeader);
    addLine(FlagText(settings.ShowText));
    addLine(text.empty() ? std::string_view(DefaultDisplayText) : std::string_view(text));
    addLine(std::to_string(ThicknessToHundredths(settings.Thickness)));
    addLine(std::to_string(static_cast<int>(settings.MotionStyle)));
    addLine(std::to_string(static_cast<int>(font.Charset)));
    addLine(font.FaceName);
    addLine(FlagText(font.Bold));
    addLine(FlagText(font.Italic));
    return content;
}

void WriteFileOptions(const std::string& text, const FontDesc& font, ConfigStorage& storage,
    const SaverSettingsRecord& settings)
{
    storage.ReplaceWhole(ConfigPathForWriting(storage.ExecutablePath()), FormatFileOptions(text, font, settings));
}
