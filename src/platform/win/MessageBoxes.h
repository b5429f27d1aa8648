#pragma once
// Message boxes of ours: the system's box, centred on the screen rather than wherever the system
// puts it.

#include <string>

#include <windows.h>

// MessageBoxW, modal to owner, moved to the middle of its monitor before it shows.
int MessageBoxCenteredOnScreen(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);
