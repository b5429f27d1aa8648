#include "hack/HackOptions.h"

#include "text/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

constexpr float MinDepth = 0.0f;
constexpr float MaxDepth = 2.0f;
constexpr std::string_view ProgramName = "scrzelk";
constexpr std::string_view WindowVariable = "XSCREENSAVER_WINDOW";

constexpr std::string_view StyleNames[MotionStyleCount] = { "still", "waves", "swing", "random" };

std::string Quoted(std::string_view value)
{
    return "\"" + std::string(value) + "\"";
}

std::string Complaint(std::string_view option, std::string_view text)
{
    return std::string(ProgramName) + ": " + std::string(option) + ": " + std::string(text);
}

std::optional<float> ParseDepth(std::string_view value)
{
    float depth = 0.0f;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, depth);
    if (error != std::errc() || stop != end || !std::isfinite(depth) || depth < MinDepth || depth > MaxDepth)
        return std::nullopt;
    return depth;
}

std::optional<int> ParseStyle(std::string_view value)
{
    for (int style = 0; style < MotionStyleCount; ++style)
        if (value == StyleNames[style])
            return style;
    return std::nullopt;
}

// Decimal, or hexadecimal after 0x, as xwininfo and the daemon print window ids.
std::optional<unsigned long> ParseWindowId(std::string_view value)
{
    int base = 10;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        value.remove_prefix(2);
        base = 16;
    }
    unsigned long id = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, id, base);
    if (value.empty() || error != std::errc() || stop != end || id == 0)
        return std::nullopt;
    return id;
}

class Parser {
public:
    Parser(int argc, const char* const* argv, const char* environmentWindow)
        : m_argc(argc)
        , m_argv(argv)
        , m_environmentWindow(environmentWindow)
    {
    }

    ParsedOptions Run()
    {
        for (m_next = 1; m_next < m_argc && m_parsed.Outcome == OptionsOutcome::Run;)
            TakeOption(m_argv[m_next++]);
        if (m_root)
            ResolveRoot();
        return std::move(m_parsed);
    }

private:
    void TakeOption(std::string_view argument)
    {
        std::string_view name = argument;
        if (name.size() < 2 || name[0] != '-') {
            BadUsage("unknown argument " + Quoted(argument));
            return;
        }
        name.remove_prefix(name[1] == '-' ? 2 : 1);
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }

        if (Flag(name)) {
            if (inlineValue)
                BadUsage("-" + std::string(name) + " takes no value");
            return;
        }
        std::optional<std::string_view> value = inlineValue;
        if (!value) {
            if (!TakesValue(name)) {
                BadUsage("unknown option " + Quoted(argument));
                return;
            }
            if (m_next >= m_argc) {
                BadUsage("-" + std::string(name) + " needs a value");
                return;
            }
            value = m_argv[m_next++];
        }
        if (name == "text")
            SetText(*value);
        else if (name == "depth")
            SetDepth(*value);
        else if (name == "style")
            SetStyle(*value);
        else if (name == "font")
            SetFont(*value);
        else if (name == "window-id")
            SetWindowId(*value);
        else
            BadUsage("unknown option " + Quoted(argument));
    }

    // The options without a value; true when name is one of them, having taken it.
    bool Flag(std::string_view name)
    {
        HackOptions& options = m_parsed.Options;
        if (name == "root") {
            m_root = true;
        } else if (name == "window") {
            m_root = false;
            options.Target = DrawTarget::OwnWindow;
        } else if (name == "clock") {
            options.Settings.ShowText = false;
        } else if (name == "bold" || name == "no-bold") {
            options.Font.Bold = name == "bold";
        } else if (name == "italic" || name == "no-italic") {
            options.Font.Italic = name == "italic";
        } else if (name == "fps") {
            options.ReportFps = true;
        } else if (name == "help" || name == "h") {
            m_parsed.Outcome = OptionsOutcome::Help;
        } else {
            return false;
        }
        return true;
    }

    static bool TakesValue(std::string_view name)
    {
        return name == "text" || name == "depth" || name == "style" || name == "font" || name == "window-id";
    }

    void SetText(std::string_view value)
    {
        SaverSettingsRecord& settings = m_parsed.Options.Settings;
        const std::optional<std::u32string> characters = DecodeUtf8(value);
        if (!characters) {
            Warn(Complaint("-text", Quoted(value) + " is not UTF-8 text; using " + Quoted(SaverSettingsRecord().DisplayText)));
            settings.DisplayText = SaverSettingsRecord().DisplayText;
            return;
        }
        if (characters->size() > MaxDisplayTextLength) {
            const std::string kept = EncodeUtf8(std::u32string_view(*characters).substr(0, MaxDisplayTextLength));
            Warn(Complaint("-text", Quoted(value) + " has more than " + std::to_string(MaxDisplayTextLength) + " characters; using " + Quoted(kept)));
            settings.DisplayText = kept;
            return;
        }
        settings.DisplayText = std::string(value);
    }

    void SetDepth(std::string_view value)
    {
        SaverSettingsRecord& settings = m_parsed.Options.Settings;
        if (const std::optional<float> depth = ParseDepth(value)) {
            settings.Thickness = *depth;
            return;
        }
        settings.Thickness = SaverSettingsRecord().Thickness;
        Warn(Complaint("-depth", Quoted(value) + " is not a number from 0 to 2; using 0.35"));
    }

    void SetStyle(std::string_view value)
    {
        SaverSettingsRecord& settings = m_parsed.Options.Settings;
        if (const std::optional<int> style = ParseStyle(value)) {
            settings.MotionStyle = static_cast<std::uint8_t>(*style);
            return;
        }
        settings.MotionStyle = SaverSettingsRecord().MotionStyle;
        Warn(Complaint("-style", Quoted(value) + " is not one of still, waves, swing, random; using random"));
    }

    void SetFont(std::string_view value)
    {
        FontDesc& font = m_parsed.Options.Font;
        if (!value.empty()) {
            font.FaceName = std::string(value);
            return;
        }
        font.FaceName = FontDesc().FaceName;
        Warn(Complaint("-font", "an empty name names no font; using " + Quoted(font.FaceName)));
    }

    // A window id that names no window leaves the hack drawing where it would without it.
    void SetWindowId(std::string_view value)
    {
        HackOptions& options = m_parsed.Options;
        if (const std::optional<unsigned long> id = ParseWindowId(value)) {
            m_root = false;
            options.Target = DrawTarget::GivenWindow;
            options.WindowId = *id;
            return;
        }
        Warn(Complaint("-window-id", Quoted(value) + " is not a window id (decimal, or hexadecimal after 0x); ignoring it"));
    }

    // -root draws into the daemon's window where it names one.
    void ResolveRoot()
    {
        HackOptions& options = m_parsed.Options;
        options.Target = DrawTarget::RootWindow;
        if (!m_environmentWindow)
            return;
        if (const std::optional<unsigned long> id = ParseWindowId(m_environmentWindow)) {
            options.Target = DrawTarget::GivenWindow;
            options.WindowId = *id;
            return;
        }
        Warn(Complaint(WindowVariable, Quoted(m_environmentWindow) + " is not a window id; using the root window"));
    }

    void Warn(std::string message) { m_parsed.Messages.push_back(std::move(message)); }

    void BadUsage(const std::string& what)
    {
        m_parsed.Outcome = OptionsOutcome::BadUsage;
        Warn(std::string(ProgramName) + ": " + what);
    }

    int m_argc;
    const char* const* m_argv;
    const char* m_environmentWindow;
    int m_next = 1;
    bool m_root = false;
    ParsedOptions m_parsed;
};

} // namespace

ParsedOptions ParseHackOptions(int argc, const char* const* argv, const char* environmentWindow)
{
    return Parser(argc, argv, environmentWindow).Run();
}

std::string HackUsage()
{
    return "usage: scrzelk [options]\n"
           "  -window             draw in a window of its own (the default)\n"
           "  -root               draw in the root window, or in $XSCREENSAVER_WINDOW\n"
           "  -window-id ID       draw in the window ID (decimal, or hexadecimal after 0x)\n"
           "  -text TEXT          the text, at most 10 characters (default \"Winchester\")\n"
           "  -clock              show the time as H:MM:SS instead of the text\n"
           "  -depth D            depth of the letters in em, 0 to 2 (default 0.35)\n"
           "  -style STYLE        still, waves, swing or random (default random)\n"
           "  -font FAMILY        the font family (default Arial, or what fontconfig puts in its place)\n"
           "  -bold, -no-bold     bold letters (the default) or not\n"
           "  -italic, -no-italic italic letters or not (the default)\n"
           "  -fps                print the frames drawn each second on standard error\n"
           "Every option takes one dash or two.\n";
}
