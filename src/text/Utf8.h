#pragma once
// UTF-8's well-formed byte sequences, as Unicode defines them: no overlong form, no surrogate
// code point, nothing above U+10FFFF.

#include <cstddef>
#include <string_view>

struct Utf8Sequence {
    std::size_t Length = 1;  // how many bytes it takes, at least one
    bool WellFormed = false; // whether those bytes are one character
    char32_t Character = 0;  // that character, when WellFormed
};

// The sequence at the start of bytes, which must not be empty: a character, or the longest run of
// bytes that begins one and cannot go on (a single byte where no character begins with it). Reading
// on after it resynchronises where the broken sequence ends, as Unicode recommends, so that a
// character after the broken bytes is never swallowed by them.
Utf8Sequence ReadUtf8Sequence(std::string_view bytes);
