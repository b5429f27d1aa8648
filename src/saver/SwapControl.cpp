#include "saver/SwapControl.h"

#include "platform/win/SystemLibrary.h"
#include "saver/ExtensionList.h"

namespace {

using ExtensionsStringArbFunction = const char*(WINAPI*)(HDC);
using ExtensionsStringExtFunction = const char*(WINAPI*)();
using SwapIntervalFunction = BOOL(WINAPI*)(int);

template<typename Function>
Function ContextFunction(const char* name)
{
    return ProcedureAs<Function>(wglGetProcAddress(name));
}

// Some drivers hand out an entry point for whatever they are asked; only the list says what is
// offered.
bool OffersSwapControl(HDC dc)
{
    const char* extensions = nullptr;
    if (const auto arb = ContextFunction<ExtensionsStringArbFunction>("wglGetExtensionsStringARB"))
        extensions = arb(dc);
    else if (const auto ext = ContextFunction<ExtensionsStringExtFunction>("wglGetExtensionsStringEXT"))
        extensions = ext();
    return extensions && HasExtension(extensions, "WGL_EXT_swap_control");
}

} // namespace

int DisplayRefreshRate(HWND window)
{
    MONITORINFOEXW monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return 0;
    DEVMODEW mode {};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode))
        return 0;
    return static_cast<int>(mode.dmDisplayFrequency);
}

bool SetSwapInterval(HDC dc, int interval)
{
    if (!OffersSwapControl(dc))
        return false;
    const auto setInterval = ContextFunction<SwapIntervalFunction>("wglSwapIntervalEXT");
    return setInterval && setInterval(interval);
}
