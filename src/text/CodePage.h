#pragma once
// What the text rules need of the system's ANSI code page: a text's bytes and the characters
// that bytes stand for. The Windows layer implements it; tests fake it.

#include <optional>
#include <string>
#include <string_view>

// How a code page's bytes fall into characters.
enum class CodePageKind {
    // One byte a character, or two where the first is a lead byte: every ANSI code page but UTF-8.
    SingleOrDoubleByte,
    // UTF-8, which a system may take as its ANSI code page: one to four bytes a character, by
    // UTF-8's own rules. No byte is a lead byte in the sense of IsLeadByte.
    Utf8,
};

class CodePage {
public:
    virtual ~CodePage() = default;

    virtual CodePageKind Kind() const = 0;

    // The text's bytes, or nothing when a character has no byte sequence of its own in the code
    // page. An implementation may substitute a look-alike; CarryText catches that.
    virtual std::optional<std::string> Encode(std::u16string_view text) const = 0;

    // The characters the bytes stand for, or nothing when the bytes are not a complete sequence
    // of the code page (an undefined byte, a lead byte without its trail byte).
    virtual std::optional<std::u16string> Decode(std::string_view bytes) const = 0;

    // Whether the byte opens a two-byte character of a code page of one- and two-byte characters.
    // No byte does in a code page of single bytes, nor in UTF-8.
    virtual bool IsLeadByte(unsigned char byte) const = 0;
};
