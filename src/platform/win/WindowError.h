#pragma once
// The error of a window that the system would not make, as the error box shows it: which window,
// and the system's reason. A form that meets it has nothing to run and ends.

#include <stdexcept>
#include <string>

#include <windows.h>

class WindowCreationError final : public std::runtime_error {
public:
    // className: the window's class; code: what GetLastError said right after the refusal.
    WindowCreationError(const wchar_t* className, DWORD code);
};

// The system's text for an error code, in the user's language, without its line end.
std::string SystemErrorText(DWORD code);
