#pragma once
// UTF-8 text as the characters it stands for, for the native hack, whose text comes in the
// locale's encoding of a modern system rather than in a Windows code page.

#include <optional>
#include <string>
#include <string_view>

// The code points of a well-formed UTF-8 text, or nothing for a malformed one: a stray or missing
// continuation byte, an overlong form, a surrogate, or a value beyond U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The UTF-8 form of code points that DecodeUtf8 could have given.
std::string EncodeUtf8(std::u32string_view characters);
