#include "platform/win/WinText.h"

#include <windows.h>

namespace {

std::wstring ToWide(unsigned codePage, std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string FromWide(unsigned codePage, std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }
std::wstring AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }

std::u16string WideToUtf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
std::wstring Utf16ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

CodePageKind SystemCodePage::Kind() const
{
    // Windows 10 1903 and later can be set to take UTF-8 as every program's ANSI code page, and a
    // program's manifest can ask for it.
    return GetACP() == CP_UTF8 ? CodePageKind::Utf8 : CodePageKind::SingleOrDoubleByte;
}

std::optional<std::string> SystemCodePage::Encode(std::u16string_view text) const
{
    if (text.empty())
        return std::string();
    const std::wstring wide = Utf16ToWide(text);
    const int units = static_cast<int>(wide.size());
    // A system set to UTF-8 carries every character; it takes neither the best-fit flag nor the
    // default-character check, and refuses only broken surrogates.
    const bool utf8 = Kind() == CodePageKind::Utf8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const defaultCheck = utf8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), units, nullptr, 0, nullptr, defaultCheck);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_ACP, flags, wide.data(), units, bytes.data(), length, nullptr, defaultCheck) != length || usedDefault)
        return std::nullopt;
    return bytes;
}

std::optional<std::u16string> SystemCodePage::Decode(std::string_view bytes) const
{
    if (bytes.empty())
        return std::u16string();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length) != length)
        return std::nullopt;
    return WideToUtf16(wide);
}

bool SystemCodePage::IsLeadByte(unsigned char byte) const
{
    // The code page's own lead-byte ranges; UTF-8 has none.
    return IsDBCSLeadByte(byte) != FALSE;
}
