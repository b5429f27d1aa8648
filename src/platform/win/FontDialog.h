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

    enum class Outcome {
        Cancelled,
        Taken,
        // The chosen face's name has no bytes of its own in the system's code page: stored, it
        // would name another font or none. Font and Size stay as they were.
        FaceNotCarried,
    };

    // Runs the dialog modally over owner. When the user confirms a face the code page can name,
    // Font and Size take the choice: bold exactly when the weight is above regular, and the chosen
    // character set only when the face changed (case aside) or the user picked a script.
    Outcome Execute(HWND owner);
};
