#pragma once
// FontDialog manages the system's font dialog: it starts from its font and, when the user confirms,
// takes back the face, size, weight, slant and character set that were chosen.

#include "settings/FontDesc.h"

#include <windows.h>

class FontDialog {
public:
    FontDesc Font;
    int Size = 12; // points

    // CF_ options besides the ones every run has (screen fonts, starting from Font, no effects).
    DWORD Options = 0;
    // The sizes offered, in points, when Options has CF_LIMITSIZE.
    int MinFontSize = 0;
    int MaxFontSize = 0;

    // Runs the dialog modally over owner. True when the user confirmed; Font and Size then hold
    // the choice: bold exactly when the weight is above regular, and the chosen character set only
    // when the face changed (case aside) or the user picked a script.
    bool Execute(HWND owner);
};
