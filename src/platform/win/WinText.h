#pragma once
// Conversions between the program's byte strings and Windows' UTF-16: paths travel as UTF-8, the
// text to draw and the face name as the ANSI code page, captions and messages as UTF-16.

#include "text/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);

// UTF-16 as the portable text rules hold it, and back; the same units either way.
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);

// The system's ANSI code page (CP_ACP), strict both ways: a character without a byte sequence of
// its own is refused rather than given a best-fit look-alike or the default character.
class SystemCodePage final : public CodePage {
public:
    CodePageKind Kind() const override;
    std::optional<std::string> Encode(std::u16string_view text) const override;
    std::optional<std::u16string> Decode(std::string_view bytes) const override;
    bool IsLeadByte(unsigned char byte) const override;
};
