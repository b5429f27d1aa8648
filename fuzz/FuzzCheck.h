#pragma once
// What the configuration-file fuzz targets share: a settings-and-font record to compare, and a
// check that stops the run with a readable message, which libFuzzer then keeps as a crash input.

#include "settings/ConfigFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The path the in-memory storage places the file at, beside a saver in C:\Saver.
inline const std::string FuzzExecutablePath = "C:\\Saver\\saver.scr";
inline const std::string FuzzConfigPath = "C:\\Saver\\scrzelk.cfg";

struct StoredValues {
    SaverSettingsRecord Settings;
    FontDesc Font;
};

inline bool operator==(const StoredValues& a, const StoredValues& b)
{
    // The thickness is compared bit for bit: the file carries it exactly as whole hundredths.
    return a.Settings.ShowText == b.Settings.ShowText && a.Settings.DisplayText == b.Settings.DisplayText
        && std::memcmp(&a.Settings.Thickness, &b.Settings.Thickness, sizeof(float)) == 0
        && a.Settings.MotionStyle == b.Settings.MotionStyle && a.Font.FaceName == b.Font.FaceName
        && a.Font.Charset == b.Font.Charset && a.Font.Bold == b.Font.Bold && a.Font.Italic == b.Font.Italic;
}
inline bool operator!=(const StoredValues& a, const StoredValues& b)
{
    return !(a == b);
}

inline std::string Describe(const StoredValues& v)
{
    std::string text = "show=" + std::to_string(v.Settings.ShowText) + " text[" + std::to_string(v.Settings.DisplayText.size())
        + "]=\"" + v.Settings.DisplayText + "\" thickness=" + std::to_string(v.Settings.Thickness)
        + " style=" + std::to_string(v.Settings.MotionStyle) + " face[" + std::to_string(v.Font.FaceName.size()) + "]=\""
        + v.Font.FaceName + "\" charset=" + std::to_string(v.Font.Charset) + " bold=" + std::to_string(v.Font.Bold)
        + " italic=" + std::to_string(v.Font.Italic);
    return text;
}

[[noreturn]] inline void FuzzFailure(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "FUZZ PROPERTY FAILED: %s\n%s\n", what, detail.c_str());
    std::abort();
}

inline void Require(bool holds, const char* what, const std::string& detail = {})
{
    if (!holds)
        FuzzFailure(what, detail);
}
