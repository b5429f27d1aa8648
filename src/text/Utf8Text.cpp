#include "text/Utf8Text.h"

namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

struct LeadByte {
    int Continuations;
    char32_t Bits;
    char32_t Smallest; // anything below has a shorter form
};

std::optional<LeadByte> ReadLead(unsigned char byte)
{
    if (byte < 0x80)
        return LeadByte { 0, byte, 0 };
    if ((byte & 0xE0) == 0xC0)
        return LeadByte { 1, static_cast<char32_t>(byte & 0x1F), 0x80 };
    if ((byte & 0xF0) == 0xE0)
        return LeadByte { 2, static_cast<char32_t>(byte & 0x0F), 0x800 };
    if ((byte & 0xF8) == 0xF0)
        return LeadByte { 3, static_cast<char32_t>(byte & 0x07), 0x10000 };
    return std::nullopt;
}

} // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    std::size_t k = 0;
    while (k < text.size()) {
        const std::optional<LeadByte> lead = ReadLead(static_cast<unsigned char>(text[k++]));
        if (!lead)
            return std::nullopt;
        char32_t value = lead->Bits;
        for (int c = 0; c < lead->Continuations; ++c) {
            if (k >= text.size())
                return std::nullopt;
            const auto byte = static_cast<unsigned char>(text[k++]);
            if ((byte & 0xC0) != 0x80)
                return std::nullopt;
            value = value << 6 | (byte & 0x3F);
        }
        if (value < lead->Smallest || value > MaxCodePoint || (value >= FirstSurrogate && value <= LastSurrogate))
            return std::nullopt;
        characters.push_back(value);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    for (const char32_t c : characters) {
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | c >> 6));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | c >> 12));
            text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | c >> 18));
            text.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}
