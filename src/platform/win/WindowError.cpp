#include "platform/win/WindowError.h"

#include "platform/win/WinText.h"

namespace {

constexpr DWORD MessageCapacity = 512; // characters; the system's texts are a line or two

std::string Describe(const wchar_t* className, DWORD code)
{
    return "Cannot create window " + WideToUtf8(className ? className : L"") + ": " + SystemErrorText(code);
}

} // namespace

WindowCreationError::WindowCreationError(const wchar_t* className, DWORD code)
    : std::runtime_error(Describe(className, code))
{
}

std::string SystemErrorText(DWORD code)
{
    // A refusal that set no code has no reason to give; the system's text for 0 would say that
    // all went well.
    if (code == ERROR_SUCCESS)
        return "the system gave no reason";
    wchar_t text[MessageCapacity] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
        MessageCapacity, nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        --length;
    if (length == 0)
        return "error " + std::to_string(code);
    return WideToUtf8(std::wstring_view(text, length));
}
