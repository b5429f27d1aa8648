#include "platform/win/MessageBoxes.h"

namespace {

// A hook procedure carries no data of its own; the one message box at a time that the UI thread
// shows is the one it centres.
HHOOK CenteringHook = nullptr;

void Unhook()
{
    if (CenteringHook) {
        UnhookWindowsHookEx(CenteringHook);
        CenteringHook = nullptr;
    }
}

void CenterOnMonitor(HWND window)
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    RECT rect {};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT& screen = monitor.rcMonitor;
    SetWindowPos(window, nullptr, screen.left + (screen.right - screen.left - width) / 2,
        screen.top + (screen.bottom - screen.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box is laid out when it is first activated, just before it shows.
LRESULT CALLBACK CenterOnActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = CenteringHook;
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (lstrcmpW(className, L"#32770") == 0) {
            CenterOnMonitor(window);
            Unhook();
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

int MessageBoxCenteredOnScreen(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    Unhook();
    CenteringHook = SetWindowsHookExW(WH_CBT, &CenterOnActivation, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), type);
    Unhook();
    return answer;
}
