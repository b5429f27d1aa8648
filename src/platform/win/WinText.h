#pragma once
// Conversions between the program's byte strings and Windows' UTF-16: paths travel as UTF-8, the
// text to draw and the face name as the ANSI code page, captions and messages as UTF-16.

#include <string>
#include <string_view>

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
