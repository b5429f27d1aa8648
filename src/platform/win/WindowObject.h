#pragma once
// The object behind a window of ours: made with the object as its creation parameter, the window
// keeps it, and the window procedure finds it for each message and runs its handling guarded, so
// that no exception crosses back into Windows.

#include "platform/win/Application.h"

#include <windows.h>

// The object that the window was made with, from WM_NCCREATE on; null before it, and for the
// messages after WM_NCDESTROY, which is the last one to get the object.
template<typename Object>
Object* WindowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* created = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object && message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}

// What handling returns; where it threw, the error box has been shown and the message gets the
// default handling.
template<typename Handling>
LRESULT GuardedHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Handling&& handling)
{
    LRESULT result = 0;
    bool handled = false;
    App.Guard([&] {
        result = handling();
        handled = true;
    });
    return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}
