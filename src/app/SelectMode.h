#pragma once
// Which window this start opens, decided from the first command-line argument alone, or from there
// being none.

#include <string>
#include <vector>

enum class StartMode {
    End,    // no window: the process ends at once
    Dialog, // the settings dialog
    Saver,  // the full-screen saver
};

// arguments: the command line's arguments after the program's own name.
StartMode SelectMode(const std::vector<std::wstring>& arguments);
