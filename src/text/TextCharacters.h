#pragma once
// How a byte string in the system's ANSI code page falls into characters, and which glyph list
// draws each of them: a byte's own list, or a list built for one two-byte character of the text.

#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The byte lists come first, one for each byte value; the lists of a text's two-byte characters
// follow them.
constexpr unsigned ByteListCount = 256;

enum class CharacterKind {
    Byte,     // one byte that is not a lead byte: drawn by its byte list, whatever it means
    Pair,     // a lead byte and its trail byte, which together stand for Character
    LoneLead, // a lead byte with no trail byte after it that makes a character with it
};

struct TextCharacter {
    CharacterKind Kind = CharacterKind::Byte;
    std::size_t Offset = 0; // where its bytes start in the text
    std::size_t Length = 1; // 2 for a pair, else 1
    char16_t Character = 0; // the character of a pair
};

// The text's bytes cut into characters, in order. A lead byte at the end, or one that makes no
// character with the byte after it, is a character of its own that stands for nothing; the byte
// after it starts the next character.
std::vector<TextCharacter> CutIntoCharacters(std::string_view text, const CodePage& codePage);

// The lists that draw a text, planned once: each distinct two-byte character of the text gets a
// list of its own, numbered in the order the characters first appear.
struct TextListPlan {
    std::u16string PairCharacters; // the character of pair list k at index k
    // For each character that draws something, in order, its list counted from the first byte
    // list: the byte's value, or ByteListCount + k for pair list k. A lone lead byte has no entry.
    std::vector<unsigned> Calls;
};

TextListPlan PlanTextLists(std::string_view text, const CodePage& codePage);
