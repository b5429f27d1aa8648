#pragma once
// What the text rules need of the system's ANSI code page: a text's bytes and the characters
// that bytes stand for. The Windows layer implements it; tests fake it.

#include <optional>
#include <string>
#include <string_view>

class CodePage {
public:
    virtual ~CodePage() = default;

    // The text's bytes, or nothing when a character has no byte sequence of its own in the code
    // page. An implementation may substitute a look-alike; CarryText catches that.
    virtual std::optional<std::string> Encode(std::u16string_view text) const = 0;

    // The characters the bytes stand for, or nothing when the bytes are not a complete sequence
    // of the code page (an undefined byte, a lead byte without its trail byte).
    virtual std::optional<std::u16string> Decode(std::string_view bytes) const = 0;

    // Whether the byte opens a two-byte character of a code page of one- and two-byte characters.
    // No byte does in a code page of single bytes, nor in one whose characters take more than two
    // bytes (UTF-8).
    virtual bool IsLeadByte(unsigned char byte) const = 0;
};
