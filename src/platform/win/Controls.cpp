#include "platform/win/Controls.h"

#include "platform/win/Application.h"
#include "platform/win/Form.h"
#include "platform/win/SystemLibrary.h"
#include "platform/win/WindowError.h"

#include <vector>

namespace {

// What the list of a drop-down shows at most before it scrolls, and the designed height of an item.
constexpr int DropDownItemCount = 8;
constexpr int DropDownItemHeight = 16;

// A click gives the focus while the left button is down; every other way gives it with the button up.
bool FocusComesFromClick()
{
    return (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
}

// Controls of one kind placed one after another make one group, among which the arrow keys move;
// the first of them starts it.
template<typename Kind>
DWORD GroupStyleAfter(const Form& form)
{
    const auto& controls = form.Controls();
    const bool follows = !controls.empty() && dynamic_cast<const Kind*>(controls.back()) != nullptr;
    return follows ? 0 : WS_GROUP;
}

} // namespace

// The track bar's class, and the newer look of the standard classes, come from the common controls.
void RegisterCommonControls()
{
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes {};
        classes.dwSize = sizeof classes;
        classes.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
        const auto initialize = SystemFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
        return initialize(&classes) != FALSE;
    }();
    (void)registered;
}

std::wstring Control::Text() const
{
    const int length = GetWindowTextLengthW(m_handle);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(m_handle, text.data(), length + 1);
    return std::wstring(text.data(), static_cast<std::size_t>(copied));
}

void Control::SetTabStop(bool tabStop) const
{
    const DWORD style = Style();
    const DWORD wanted = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
    if (wanted != style)
        SetWindowLongPtrW(m_handle, GWL_STYLE, static_cast<LONG_PTR>(wanted));
}

void Control::CreateWindowOn(Form& form, const Control* container, const ControlPlace& place,
    const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle)
{
    m_form = &form;
    m_container = container;
    m_place = place;
    if (container) {
        m_place.Left += container->m_place.Left;
        m_place.Top += container->m_place.Top;
    }
    m_className = className;
    m_exStyle = exStyle;
    m_id = form.AddControl(*this);
    RegisterCommonControls();
    m_handle = MakeWindow(text, WS_CHILD | WS_VISIBLE | style);
    HandleCreated();
}

HWND Control::MakeWindow(const std::wstring& text, DWORD style) const
{
    const RECT rect = m_form->ScaleRect(m_place.Left, m_place.Top, m_place.Width, m_place.Height);
    HWND window = CreateWindowExW(m_exStyle, m_className, text.c_str(), style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, m_form->Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(m_id)),
        App.Instance(), nullptr);
    if (!window)
        throw WindowCreationError(m_className, GetLastError());
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_form->Font()), FALSE);
    return window;
}

void Control::ApplyScale() const
{
    const RECT rect = m_form->ScaleRect(m_place.Left, m_place.Top, m_place.Width, m_place.Height);
    SetWindowPos(m_handle, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_form->Font()), TRUE);
}

void Control::RecreateWithStyle(DWORD style)
{
    const HWND old = m_handle;
    const HWND previous = GetWindow(old, GW_HWNDPREV);
    const bool focused = GetFocus() == old;
    m_handle = MakeWindow(Text(), style);
    SetWindowPos(m_handle, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HandleCreated();
    m_form->ControlReplaced(old, m_handle);
    if (focused)
        SetFocus(m_handle);
    DestroyWindow(old);
}

void GroupBox::Create(Form& form, const ControlPlace& place, const std::wstring& caption)
{
    CreateWindowOn(form, nullptr, place, WC_BUTTONW, caption, BS_GROUPBOX | WS_GROUP);
}

void RadioButton::Create(const GroupBox& container, const ControlPlace& place, const std::wstring& caption)
{
    // BS_NOTIFY reports the focus, which checks the button when it comes from the keyboard.
    CreateWindowOn(container.Owner(), &container, place, WC_BUTTONW, caption,
        BS_RADIOBUTTON | BS_NOTIFY | GroupStyleAfter<RadioButton>(container.Owner()));
}

void RadioButton::SetChecked(bool checked)
{
    if (Checked() == checked)
        return;
    Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    SetTabStop(checked);
    if (!checked)
        return;
    for (Control* control : Owner().Controls()) {
        auto* sibling = dynamic_cast<RadioButton*>(control);
        if (sibling && sibling != this && sibling->Container() == Container())
            sibling->SetChecked(false);
    }
    if (OnClick)
        OnClick();
}

void RadioButton::Notify(WORD code)
{
    // A radio button that gets the focus from the keyboard (the arrow keys, its accelerator) is
    // checked as if clicked; a mouse click checks it when the button goes up over it.
    if (code == BN_CLICKED || (code == BN_SETFOCUS && !FocusComesFromClick()))
        SetChecked(true);
}

DWORD Edit::StyleFor(SelectionDisplay display) const
{
    return WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | (display == SelectionDisplay::KeepShown ? ES_NOHIDESEL : 0);
}

void Edit::Create(const GroupBox& container, const ControlPlace& place)
{
    CreateWindowOn(container.Owner(), &container, place, WC_EDITW, L"", StyleFor(m_selectionDisplay), WS_EX_CLIENTEDGE);
}

void Edit::SetMaxLength(int length)
{
    m_maxLength = length;
    if (Handle())
        HandleCreated();
}

void Edit::SetSelectionDisplay(SelectionDisplay display)
{
    if (display == m_selectionDisplay)
        return;
    m_selectionDisplay = display;
    // An edit control reads ES_NOHIDESEL only when it is made.
    if (Handle())
        RecreateWithStyle(StyleFor(display) | (Style() & WS_DISABLED));
}

void Edit::Notify(WORD code)
{
    switch (code) {
    case EN_CHANGE:
        if (OnChange)
            OnChange();
        break;
    case EN_SETFOCUS:
        if (!FocusComesFromClick())
            SelectAll();
        break;
    default:
        break;
    }
}

void TrackBar::Create(const GroupBox& container, const ControlPlace& place)
{
    // Without TBS_AUTOTICKS the bar draws its tick marks at the two ends only.
    CreateWindowOn(container.Owner(), &container, place, TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_BOTTOM | WS_TABSTOP | WS_GROUP);
}

void TrackBar::Notify(WORD)
{
    // Every scroll code is a movement or its end: TB_THUMBTRACK while dragging, TB_LINEUP and the
    // others for the keys and clicks, TB_THUMBPOSITION and TB_ENDTRACK when it stops.
    if (OnChange)
        OnChange();
}

void StaticText::Create(const GroupBox& container, const ControlPlace& place, const std::wstring& caption)
{
    CreateWindowOn(container.Owner(), &container, place, WC_STATICW, caption, SS_LEFT | WS_GROUP);
}

void ComboBox::Create(const GroupBox& container, const ControlPlace& place, ListOrder order)
{
    // A combo box's window takes in its dropped list as well; the list keeps to its items.
    ControlPlace window = place;
    window.Height += DropDownItemCount * DropDownItemHeight + 2;
    CreateWindowOn(container.Owner(), &container, window, WC_COMBOBOXW, L"",
        CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | (order == ListOrder::Sorted ? CBS_SORT : 0));
}

void ComboBox::Notify(WORD code)
{
    if (code == CBN_SELCHANGE && OnChange)
        OnChange();
}

void Button::Create(Form& form, const ControlPlace& place, const std::wstring& caption)
{
    // BS_NOTIFY reports the focus, which moves the default frame.
    CreateWindowOn(form, nullptr, place, WC_BUTTONW, caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP | GroupStyleAfter<Button>(form));
}

void Button::Notify(WORD code)
{
    switch (code) {
    case BN_CLICKED:
        if (OnClick)
            OnClick();
        break;
    case BN_SETFOCUS:
        Send(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        break;
    case BN_KILLFOCUS:
        Send(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        break;
    default:
        break;
    }
}
