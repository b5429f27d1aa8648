#include "app/SelectMode.h"

StartMode SelectMode(const std::vector<std::wstring>& arguments)
{
    // A start with no argument at all is how the shell's Configure opens a saver's settings.
    if (arguments.empty())
        return StartMode::Dialog;
    if (arguments.front().size() < 2)
        return StartMode::End;
    // The first character is the switch (a slash or a hyphen) and is not examined; what follows
    // the second, such as the window handle after "/c:", makes no difference.
    switch (arguments.front()[1]) {
    case L'c':
    case L'C':
        return StartMode::Dialog;
    case L's':
    case L'S':
        return StartMode::Saver;
    default:
        return StartMode::End;
    }
}
