#pragma once
// The rules for text in the system's ANSI code page: which texts a byte string can carry as they
// were typed, and which character each glyph list draws.

#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TextFit {
    Carried,    // Bytes holds the text
    NotCarried, // a character has no byte sequence of its own in the code page
    TooLong,    // the text needs more bytes than the limit allows
};

struct CarriedText {
    TextFit Fit = TextFit::Carried;
    std::string Bytes; // the text's bytes; empty unless Fit is Carried
};

// The text as a byte string of at most maxBytes bytes that reads back as the same text, or why
// there is none. A character the code page lacks is never replaced by a look-alike or a default.
CarriedText CarryText(std::u16string_view text, const CodePage& codePage, std::size_t maxBytes);

// A run of consecutive byte values whose characters are consecutive too, so that one outline call
// builds the whole run; or a run of bytes that stand for no character by themselves (undefined in
// the code page, or lead bytes of two-byte characters), whose lists are left empty.
struct GlyphRun {
    unsigned FirstByte = 0;
    unsigned Count = 0;
    bool Defined = false;
    char16_t FirstCharacter = 0; // the character of FirstByte when Defined
};

// Every byte value 0 to 255 in order, cut into runs as long as possible.
std::vector<GlyphRun> GlyphRuns(const CodePage& codePage);
