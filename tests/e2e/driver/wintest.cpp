// wintest: looks at the program's windows from outside, through the Windows API, as an
// accessibility tool would. Runs in the same Wine prefix and display as the program under test.
//
//   wintest window CAPTION     the top-level window's rectangle, client size and styles
//   wintest cursor             whether a cursor shows over the foreground window
//   wintest msgbox             caption and text of the open message box, if any
//   wintest msgbox-ok          presses the open message box's button

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

HWND FindMessageBox()
{
    struct Search {
        HWND found = nullptr;
    } search;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window)) {
                reinterpret_cast<Search*>(data)->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

int Window(const std::wstring& caption)
{
    HWND window = FindWindowW(nullptr, caption.c_str());
    if (!window) {
        std::printf("found=0\n");
        return 1;
    }
    RECT rect {}, client {};
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    std::printf("found=1 visible=%d topmost=%d maximized=%d left=%ld top=%ld width=%ld height=%ld client=%ldx%ld screen=%dx%d class=%s\n",
        IsWindowVisible(window) ? 1 : 0, (exStyle & WS_EX_TOPMOST) ? 1 : 0, IsZoomed(window) ? 1 : 0, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, client.right, client.bottom, GetSystemMetrics(SM_CXSCREEN),
        GetSystemMetrics(SM_CYSCREEN), Utf8(ClassOf(window)).c_str());
    return 0;
}

int Cursor()
{
    CURSORINFO info {};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) {
        std::printf("cursor=unknown\n");
        return 1;
    }
    const bool shown = (info.flags & CURSOR_SHOWING) && info.hCursor;
    std::printf("cursor=%s\n", shown ? "shown" : "hidden");
    return 0;
}

int MessageBoxInfo()
{
    HWND box = FindMessageBox();
    if (!box) {
        std::printf("msgbox=0\n");
        return 1;
    }
    std::wstring text;
    std::wstring buttons;
    for (HWND child : ChildrenOf(box)) {
        const std::wstring name = ClassOf(child);
        if (name == L"Static" && !TextOf(child).empty())
            text = TextOf(child);
        if (name == L"Button")
            buttons += (buttons.empty() ? L"" : L",") + TextOf(child);
    }
    // Icons are Static children without text: report whether one is there.
    bool icon = false;
    for (HWND child : ChildrenOf(box))
        if (ClassOf(child) == L"Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = true;
    RECT rect {};
    GetWindowRect(box, &rect);
    std::printf("msgbox=1\ncaption=%s\ntext=%s\nbuttons=%s\nicon=%d\ncenter=%ld,%ld\n", Utf8(TextOf(box)).c_str(),
        Utf8(text).c_str(), Utf8(buttons).c_str(), icon ? 1 : 0, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}

int MessageBoxOk()
{
    HWND box = FindMessageBox();
    if (!box)
        return 1;
    for (HWND child : ChildrenOf(box))
        if (ClassOf(child) == L"Button") {
            PostMessageW(child, BM_CLICK, 0, 0);
            return 0;
        }
    return 1;
}

} // namespace

int main()
{
    // The arguments as Windows has them: main's would be narrowed to the ANSI code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::string command = argc > 1 ? Utf8(argv[1]) : "";
    if (command == "window" && argc > 2)
        return Window(argv[2]);
    if (command == "cursor")
        return Cursor();
    if (command == "msgbox")
        return MessageBoxInfo();
    if (command == "msgbox-ok")
        return MessageBoxOk();
    std::fprintf(stderr, "usage: wintest window CAPTION | cursor | msgbox | msgbox-ok\n");
    return 2;
}
