// Arbitrary bytes as the configuration file. Whatever they hold, reading ends in exactly one of
// three ways: ignored (the first line is not the header; nothing changes), values read, or the
// I/O error "Invalid numeric input". Every value is in its range afterwards, the file is closed,
// the result does not depend on how the system splits the reads, and what was read survives
// being written and read again.

#include "FuzzCheck.h"
#include "MemoryConfigStorage.h"
#include "settings/IoError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = 26;

// Read sizes the system might hand back: all at once, a byte at a time, and an odd size that
// puts line ends and tokens across two reads.
constexpr std::size_t ReadChunks[] = { std::numeric_limits<std::size_t>::max(), 1, 7 };

// How ReadFileOptions left: the reader cannot tell "ignored" from "values read" by its return.
enum class Exit { Returned, InvalidNumber };

// In range, and unlike anything a test file is likely to set, so that a change shows.
StoredValues StartValues()
{
    return { { true, "Start", 0.5f, msSwing }, { "Start Face", 7, true, true } };
}

// Decided from the bytes alone, without the reader: the first line runs to the first carriage
// return, and Ctrl-Z ends the file.
bool StartsWithHeader(std::string_view content)
{
    const std::size_t end = content.find_first_of(std::string_view("\r\x1a", 2));
    return content.substr(0, end) == ConfigHeader;
}

struct ReadResult {
    Exit How;
    StoredValues Values;
};

ReadResult ReadContent(std::string_view content, std::size_t chunk, StoredValues start)
{
    MemoryConfigStorage storage(FuzzExecutablePath);
    storage.Files[FuzzConfigPath] = std::string(content);
    storage.ReadChunk = chunk;
    ReadResult result { Exit::Returned, std::move(start) };
    try {
        ReadFileOptions(result.Values.Font, storage, result.Values.Settings);
    } catch (const IoError& error) {
        Require(error.Code() == IoError::InvalidNumericInputCode && std::string_view(error.what()) == "Invalid numeric input",
            "an I/O error other than Invalid numeric input", error.what());
        result.How = Exit::InvalidNumber;
    } catch (const std::exception& error) {
        FuzzFailure("an exception other than IoError left the reader", error.what());
    }
    Require(storage.OpenInputs() == 0, "the file is still open after reading");
    return result;
}

bool HoldsLineEndOrEnd(const std::string& text)
{
    return text.find(CarriageReturn) != std::string::npos || text.find(CtrlZ) != std::string::npos;
}

void RequireInRange(const StoredValues& v)
{
    const std::string detail = Describe(v);
    Require(v.Settings.DisplayText.size() <= MaxDisplayTextLength, "text longer than 10 bytes", detail);
    Require(!HoldsLineEndOrEnd(v.Settings.DisplayText), "text holds a carriage return or Ctrl-Z", detail);
    const float thickness = v.Settings.Thickness;
    Require(std::isfinite(thickness) && thickness >= 0.0f && thickness <= 2.0f, "Thickness outside 0 to 2", detail);
    Require(HundredthsToThickness(ThicknessToHundredths(thickness)) == thickness, "Thickness not whole hundredths", detail);
    Require(v.Settings.MotionStyle < MotionStyleCount, "MotionStyle outside 0 to 3", detail);
    Require(!v.Font.FaceName.empty() && v.Font.FaceName.size() <= MaxFaceNameLength, "face name empty or over 31 bytes", detail);
    Require(!HoldsLineEndOrEnd(v.Font.FaceName), "face name holds a carriage return or Ctrl-Z", detail);
}

// Values read from any file, written by the dialog and read back, come back the same; only an
// empty text comes back as the text the writer puts in its place.
void RequireSurvivesRewrite(const StoredValues& read)
{
    MemoryConfigStorage storage(FuzzExecutablePath);
    WriteFileOptions(read.Settings.DisplayText, read.Font, storage, read.Settings);
    StoredValues expected = read;
    if (expected.Settings.DisplayText.empty())
        expected.Settings.DisplayText = DefaultDisplayText;

    StoredValues again;
    ReadFileOptions(again.Font, storage, again.Settings);
    Require(again == expected, "values read, written and read again differ",
        "read:  " + Describe(read) + "\nagain: " + Describe(again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const bool header = StartsWithHeader(content);

    const ReadResult whole = ReadContent(content, ReadChunks[0], StartValues());
    RequireInRange(whole.Values);
    if (!header) {
        // Ignored: no error, and nothing changed.
        Require(whole.How == Exit::Returned && whole.Values == StartValues(), "a file without the header was not ignored",
            Describe(whole.Values));
    } else if (whole.How == Exit::Returned) {
        RequireSurvivesRewrite(whole.Values);
    }

    for (std::size_t i = 1; i < std::size(ReadChunks); ++i) {
        const ReadResult split = ReadContent(content, ReadChunks[i], StartValues());
        Require(split.How == whole.How && split.Values == whole.Values, "the result depends on the read size",
            "chunk " + std::to_string(ReadChunks[i]) + ": " + Describe(split.Values) + "\nwhole: " + Describe(whole.Values));
    }
    return 0;
}
