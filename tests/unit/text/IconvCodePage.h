#pragma once
// A code page of the host's iconv, standing in for the system's ANSI code page: strict in both
// directions, as the Windows one is with no best-fit characters and no default character.

#include "text/CodePage.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

class IconvCodePage final : public CodePage {
public:
    // "UTF-8" is the UTF-8 kind; every other name one of single- and two-byte characters.
    explicit IconvCodePage(std::string name);

    CodePageKind Kind() const override;

    std::optional<std::string> Encode(std::u16string_view text) const override;
    std::optional<std::u16string> Decode(std::string_view bytes) const override;
    // A byte that some second byte makes one character with, as iconv's tables have it; none in
    // UTF-8.
    bool IsLeadByte(unsigned char byte) const override;

private:
    std::string Name;
    mutable std::optional<std::bitset<256>> LeadBytes;
};
