#pragma once
// How a byte string in the system's ANSI code page falls into characters, and which glyph list
// draws each of them: a byte's own list, or a list built for one character of several bytes.

#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The byte lists come first, one for each byte value; the lists of a text's characters of several
// bytes follow them.
constexpr unsigned ByteListCount = 256;

enum class CharacterKind {
    Byte,      // one byte that opens no longer character: drawn by its byte list, whatever it means
    Multibyte, // the bytes of one character: a lead byte and its trail byte, or a UTF-8 sequence
    Broken,    // bytes that begin a character and end none: a lead byte with no trail byte that
               // makes a character with it, or a UTF-8 sequence that is cut short or ill-formed
};

struct TextCharacter {
    CharacterKind Kind = CharacterKind::Byte;
    std::size_t Offset = 0; // where its bytes start in the text
    std::size_t Length = 1; // how many bytes it takes
    char32_t Character = 0; // the character of a multibyte one
};

// The text's bytes cut into characters, in order. Broken bytes are a character of their own that
// stands for nothing; the byte after them starts the next character. In a code page of one- and
// two-byte characters a lead byte at the end, or one that makes no character with the byte after
// it, is broken alone. In UTF-8 every byte from 0x80 up belongs to a multibyte character or to a
// broken one.
std::vector<TextCharacter> CutIntoCharacters(std::string_view text, const CodePage& codePage);

// The lists that draw a text, planned once: each distinct multibyte character of the text gets a
// list of its own, numbered in the order the characters first appear.
struct TextListPlan {
    std::u32string Characters; // the character of the text's own list k at index k
    // For each character that draws something, in order, its list counted from the first byte
    // list: the byte's value, or ByteListCount + k for the text's own list k. Broken bytes have
    // no entry.
    std::vector<unsigned> Calls;
};

TextListPlan PlanTextLists(std::string_view text, const CodePage& codePage);
