#include "platform/win/Form.h"

#include "platform/win/Application.h"

#include <windowsx.h>

namespace {

DWORD StyleOf(BorderStyle border)
{
    // Clipping the siblings and children is what SetPixelFormat asks of an OpenGL window.
    const DWORD clip = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (border) {
    case BorderStyle::None:
        return WS_POPUP | clip;
    case BorderStyle::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | clip;
    }
    return WS_POPUP | clip;
}

DWORD ExStyleOf(const FormDesign& design)
{
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (design.Border == BorderStyle::Dialog)
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    if (design.StayOnTop)
        exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

// Removes the paint request even when the handler throws, so that a failing paint cannot spin.
class PaintScope {
public:
    explicit PaintScope(HWND window)
        : m_window(window)
    {
        BeginPaint(m_window, &m_paint);
    }
    ~PaintScope() { EndPaint(m_window, &m_paint); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    HWND m_window;
    PAINTSTRUCT m_paint {};
};

} // namespace

Form::Form(FormDesign design)
    : m_design(std::move(design))
{
}

Form::~Form()
{
    if (m_handle)
        DestroyWindow(m_handle);
    if (m_background)
        DeleteObject(m_background);
}

void Form::RegisterClassOnce()
{
    WNDCLASSEXW existing {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(App.Instance(), m_design.ClassName, &existing))
        return;
    if (!m_design.UseSystemFaceColor)
        m_background = CreateSolidBrush(m_design.Color);
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | (m_design.OwnDC ? CS_OWNDC : 0u);
    windowClass.lpfnWndProc = &Form::WindowProc;
    windowClass.hInstance = App.Instance();
    windowClass.hIcon = App.Icon();
    windowClass.hIconSm = App.Icon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = m_design.UseSystemFaceColor ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : m_background;
    windowClass.lpszClassName = m_design.ClassName;
    RegisterClassExW(&windowClass);
}

int Form::Scale(int designed) const
{
    return MulDiv(designed, m_pixelsPerInch, m_design.DesignedPixelsPerInch);
}

RECT Form::MonitorRect() const
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    HMONITOR monitor = m_handle ? MonitorFromWindow(m_handle, MONITOR_DEFAULTTOPRIMARY)
                                : MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    if (GetMonitorInfoW(monitor, &info))
        return info.rcMonitor;
    return RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

RECT Form::DesignedWindowRect() const
{
    RECT rect { 0, 0, Scale(m_design.ClientWidth), Scale(m_design.ClientHeight) };
    AdjustWindowRectEx(&rect, StyleOf(m_design.Border), FALSE, ExStyleOf(m_design));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    int left = Scale(m_design.Left);
    int top = Scale(m_design.Top);
    if (m_design.Position == FormPosition::ScreenCenter) {
        const RECT screen = MonitorRect();
        left = screen.left + (screen.right - screen.left - width) / 2;
        top = screen.top + (screen.bottom - screen.top - height) / 2;
    }
    return RECT { left, top, left + width, top + height };
}

void Form::CreateHandle()
{
    m_pixelsPerInch = ScreenPixelsPerInch();
    RegisterClassOnce();
    const RECT rect = DesignedWindowRect();
    CreateWindowExW(ExStyleOf(m_design), m_design.ClassName, m_design.Caption.c_str(), StyleOf(m_design.Border),
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, App.Instance(), this);
    if (!m_handle)
        return;
    App.Guard([this] { FormCreate(); });
}

void Form::Show()
{
    App.Guard([this] { FormShow(); });
    if (!m_handle)
        return;
    ShowWindow(m_handle, m_windowState == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(m_handle);
    UpdateWindow(m_handle);
}

void Form::Hide()
{
    if (m_handle)
        ShowWindow(m_handle, SW_HIDE);
}

void Form::DestroyHandle()
{
    if (!m_handle)
        return;
    App.Guard([this] { FormDestroy(); });
    DestroyWindow(m_handle);
}

void Form::Close()
{
    if (App.MainForm() == this)
        App.Terminate();
    else
        Hide();
}

void Form::SetWindowState(WindowState state)
{
    m_windowState = state;
    if (!m_handle)
        return;
    if (IsWindowVisible(m_handle)) {
        ShowWindow(m_handle, state == WindowState::Maximized ? SW_MAXIMIZE : SW_RESTORE);
        return;
    }
    // Hidden, the window takes now the size it will be shown at, so that what reads the client
    // size before the first show sees the maximised one.
    const RECT rect = state == WindowState::Maximized ? MonitorRect() : DesignedWindowRect();
    SetWindowPos(m_handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ClientWidth() const
{
    RECT client {};
    GetClientRect(m_handle, &client);
    return client.right - client.left;
}

int Form::ClientHeight() const
{
    RECT client {};
    GetClientRect(m_handle, &client);
    return client.bottom - client.top;
}

bool Form::PreTranslateMessage(MSG&)
{
    return false;
}

LRESULT Form::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PaintScope paint(m_handle);
        FormPaint();
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        FormKeyDown(static_cast<WORD>(wParam));
        break;
    case WM_MOUSEMOVE:
        FormMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETCURSOR:
        if (m_cursorHidden && LOWORD(lParam) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_GETMINMAXINFO:
        // A borderless window maximises over the whole monitor, taskbar included.
        if (m_design.Border == BorderStyle::None) {
            const RECT screen = MonitorRect();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxPosition = POINT { 0, 0 };
            info->ptMaxSize = POINT { screen.right - screen.left, screen.bottom - screen.top };
            info->ptMaxTrackSize = info->ptMaxSize;
            return 0;
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
}

LRESULT CALLBACK Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* form = static_cast<Form*>(created->lpCreateParams);
        form->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->m_handle = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    bool handled = false;
    App.Guard([&] {
        result = form->HandleMessage(message, wParam, lParam);
        handled = true;
    });
    return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}
