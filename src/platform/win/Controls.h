#pragma once
// The standard Windows controls a form is built from: group box, radio button, edit, track bar,
// static text, drop-down list and push button, each over its own window class. The form hands
// every WM_COMMAND and WM_HSCROLL notification to the control it comes from, which turns it into
// the control's event; a value set by the program fires no event.

#include <functional>
#include <string>

#include <windows.h>

#include <commctrl.h>

class Form;

// Loads the common controls and registers their classes, once however often it is called. Creating
// a control does it too; a program calls it before its first window, so that the library is in
// place before any window exists, as with an imported one.
void RegisterCommonControls();

// Left, top, width and height in designed pixels, relative to the control's container.
struct ControlPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

using ControlEvent = std::function<void()>;

class Control {
public:
    Control() = default;
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Handle() const { return m_handle; }
    Form& Owner() const { return *m_form; }
    // The group box the control was placed in; null for a control placed on the form itself.
    const Control* Container() const { return m_container; }

    bool Enabled() const { return IsWindowEnabled(m_handle) != FALSE; }
    void SetEnabled(bool enabled) const { EnableWindow(m_handle, enabled ? TRUE : FALSE); }
    std::wstring Text() const;
    void SetText(const std::wstring& text) const { SetWindowTextW(m_handle, text.c_str()); }
    void SetTabStop(bool tabStop) const;

    // A notification code of WM_COMMAND, or the scroll code of WM_HSCROLL, from this control.
    virtual void Notify(WORD code) { (void)code; }

    // Places the window anew at the form's current density and gives it the form's font.
    void ApplyScale() const;
    // The form's window is gone, and the control's with it.
    void ForgetHandle() { m_handle = nullptr; }

protected:
    // Makes the control's window on the form, inside container when there is one.
    void CreateWindowOn(Form& form, const Control* container, const ControlPlace& place, const wchar_t* className,
        const std::wstring& text, DWORD style, DWORD exStyle = 0);
    // Some styles a control only reads when it is made: the window is made again with the new style,
    // keeping its text, place, identifier, its place in the tab order and the focus.
    void RecreateWithStyle(DWORD style);
    // Gives the new window the settings that are messages rather than styles.
    virtual void HandleCreated() { }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageW(m_handle, message, wParam, lParam);
    }
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_STYLE)); }

private:
    HWND MakeWindow(const std::wstring& text, DWORD style) const;

    Form* m_form = nullptr;
    const Control* m_container = nullptr;
    ControlPlace m_place {}; // on the form
    const wchar_t* m_className = nullptr;
    DWORD m_exStyle = 0;
    int m_id = 0;
    HWND m_handle = nullptr;
};

// GroupBox frames and captions a set of controls; an accelerator in its caption moves the focus to
// the first tab stop inside it.
class GroupBox final : public Control {
public:
    void Create(Form& form, const ControlPlace& place, const std::wstring& caption);
};

// RadioButton checks itself in place of the other radio buttons of its container.
class RadioButton final : public Control {
public:
    ControlEvent OnClick;

    void Create(const GroupBox& container, const ControlPlace& place, const std::wstring& caption);
    bool Checked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    // Checking a button that is not checked unchecks the others of its container, makes it their
    // only tab stop and fires OnClick; unchecking fires nothing.
    void SetChecked(bool checked);

    void Notify(WORD code) override;
};

enum class SelectionDisplay {
    HideWhenUnfocused,
    KeepShown,
};

// Edit is a one-line text box that selects its whole text whenever it gets the focus other than by
// a mouse click.
class Edit final : public Control {
public:
    ControlEvent OnChange;

    void Create(const GroupBox& container, const ControlPlace& place);
    void SetMaxLength(int length);
    void SetSelectionDisplay(SelectionDisplay display);
    void SelectAll() const { Send(EM_SETSEL, 0, -1); }

    void Notify(WORD code) override;

protected:
    void HandleCreated() override { Send(EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength)); }

private:
    DWORD StyleFor(SelectionDisplay display) const;

    int m_maxLength = 0;
    SelectionDisplay m_selectionDisplay = SelectionDisplay::HideWhenUnfocused;
};

// TrackBar is a horizontal slider with tick marks below it; OnChange fires on every movement of
// the thumb, also while it is dragged.
class TrackBar final : public Control {
public:
    ControlEvent OnChange;

    void Create(const GroupBox& container, const ControlPlace& place);
    void SetRange(int minimum, int maximum) const { Send(TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum)); }
    void SetFrequency(int frequency) const { Send(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
    void SetLineSize(int size) const { Send(TBM_SETLINESIZE, 0, size); }
    void SetPageSize(int size) const { Send(TBM_SETPAGESIZE, 0, size); }
    int Position() const { return static_cast<int>(Send(TBM_GETPOS)); }
    void SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }

    void Notify(WORD code) override;
};

class StaticText final : public Control {
public:
    void Create(const GroupBox& container, const ControlPlace& place, const std::wstring& caption);
};

enum class ListOrder {
    AsAdded,
    Sorted,
};

// ComboBox is a drop-down list: the user picks one of its items and types nothing.
class ComboBox final : public Control {
public:
    ControlEvent OnChange;

    void Create(const GroupBox& container, const ControlPlace& place, ListOrder order);
    void AddItem(const std::wstring& text) const { Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())); }
    int ItemIndex() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void SetItemIndex(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }

    void Notify(WORD code) override;
};

// Button is a push button. None is a default button: the one with the focus shows the default
// frame, so that Enter presses it and only it.
class Button final : public Control {
public:
    ControlEvent OnClick;

    void Create(Form& form, const ControlPlace& place, const std::wstring& caption);

    void Notify(WORD code) override;
};
