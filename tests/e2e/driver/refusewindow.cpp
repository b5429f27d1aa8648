// Linked into a copy of the program for the tests alone: the system refuses the first window of the
// class that SCRZELK_REFUSE_WINDOW names, as it refuses one when the desktop's heap is exhausted. A
// hook of the window system's own does it (a CBT hook refuses a window by answering its creation
// with 1), set on the program's thread before its entry runs; the program itself is unchanged.

#include <cwchar>
#include <string>

#include <windows.h>

namespace {

constexpr const wchar_t* RefusedVariable = L"SCRZELK_REFUSE_WINDOW";
constexpr DWORD RefusalReason = ERROR_NOT_ENOUGH_MEMORY;
constexpr int ClassNameCapacity = 256;

std::wstring RefusedClass;
bool Refused = false;

LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !Refused) {
        wchar_t name[ClassNameCapacity] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, ClassNameCapacity);
        if (_wcsicmp(name, RefusedClass.c_str()) == 0) {
            // Only the first: the error box is made of windows of the standard classes too.
            Refused = true;
            SetLastError(RefusalReason);
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct RefusalHook {
    RefusalHook()
    {
        wchar_t name[ClassNameCapacity] = {};
        if (GetEnvironmentVariableW(RefusedVariable, name, ClassNameCapacity) == 0)
            return;
        RefusedClass = name;
        SetWindowsHookExW(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId());
    }
};

const RefusalHook Hook;

} // namespace
