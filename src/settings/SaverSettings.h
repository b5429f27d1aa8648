#pragma once
// What the user chooses: text or clock, the text, the letter depth and the motion style.
// One process-wide record, read and written directly by the saver, the dialog and the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum MotionStyleNumber : std::uint8_t {
    msStill = 0,
    msWaves = 1,
    msSwing = 2,
    msRandom = 3,
};
constexpr int MotionStyleCount = 4;

// The dialog's caption of a motion style, in UTF-8; empty for a number outside 0 to 3.
std::string_view MotionStyleCaption(int style);

// The dialog's text box and the file keep at most this many bytes of the text.
constexpr std::size_t MaxDisplayTextLength = 10;
constexpr int MaxThicknessHundredths = 200;

struct SaverSettingsRecord {
    bool ShowText = true;                  // false: the saver draws the current time
    std::string DisplayText = "Winchester"; // bytes in the ANSI code page
    float Thickness = 0.35f;               // extrusion depth, in em units of the font
    std::uint8_t MotionStyle = msRandom;
};

extern SaverSettingsRecord SaverSettings;

// Thickness travels to the file and the slider as whole hundredths, rounded halves to even.
int ThicknessToHundredths(float thickness);
float HundredthsToThickness(int hundredths);
