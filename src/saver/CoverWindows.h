#pragma once
// The black windows over the monitors that the saver window leaves showing: topmost, borderless,
// never activated, without cursor or OpenGL. A key or pointer movement over one of them goes to the
// saver's own input handling, the pointer in screen coordinates.

#include <cstddef>
#include <vector>

#include <windows.h>

// What the saver does with input, from wherever on the screen it comes.
class SaverInput {
public:
    virtual void KeyPressed() = 0;
    virtual void PointerMoved(POINT screen) = 0;

protected:
    ~SaverInput() = default;
};

class CoverWindows {
public:
    explicit CoverWindows(SaverInput& input);
    ~CoverWindows();
    CoverWindows(const CoverWindows&) = delete;
    CoverWindows& operator=(const CoverWindows&) = delete;

    // Covers what the monitors show outside the saver window's rectangle, moving the covers there are
    // to the monitors there are now.
    void Cover(const RECT& saver);
    void Destroy();

    std::size_t Count() const { return m_windows.size(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateCover(const RECT& rect);

    SaverInput& m_input;
    std::vector<HWND> m_windows;
};
