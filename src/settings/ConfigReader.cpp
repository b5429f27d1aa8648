#include "settings/ConfigReader.h"

#include "settings/IoError.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr int CtrlZ = 26;
constexpr int CarriageReturn = '\r';
constexpr int LineFeed = '\n';
// Bytes up to this code separate tokens.
constexpr int LastBlank = ' ';
// The run-time library looks at no more of a number than this.
constexpr std::size_t MaxTokenLength = 32;
constexpr std::size_t MaxSignificantHexDigits = 8;
constexpr std::int64_t MaxDecimalMagnitude = 2147483647;

std::optional<unsigned> HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    std::size_t significant = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit)
            return std::nullopt;
        if (significant > 0 || *digit != 0)
            ++significant;
        if (significant > MaxSignificantHexDigits)
            return std::nullopt;
        value = (value << 4) | *digit;
    }
    // The 32 bits read as two's complement, spelled out because the narrowing conversion is
    // implementation-defined before C++20.
    if (value <= 0x7FFFFFFFu)
        return static_cast<std::int32_t>(value);
    return -static_cast<std::int32_t>(~value) - 1;
}

std::optional<std::int32_t> ParseDecimal(std::string_view token)
{
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > MaxDecimalMagnitude)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> ParseInteger(std::string_view token)
{
    if (!token.empty() && token.front() == '$')
        return ParseHex(token.substr(1));
    return ParseDecimal(token);
}

} // namespace

ConfigReader::ConfigReader(ConfigInput& input)
    : m_input(input)
{
}

int ConfigReader::Peek()
{
    if (m_position == m_filled) {
        if (m_physicalEnd)
            return EndOfFile;
        m_position = 0;
        m_filled = m_input.Read(m_buffer.data(), m_buffer.size());
        if (m_filled == 0) {
            m_physicalEnd = true;
            return EndOfFile;
        }
    }
    const int byte = static_cast<unsigned char>(m_buffer[m_position]);
    // Ctrl-Z is never consumed, so every later read stays at the end too.
    return byte == CtrlZ ? EndOfFile : byte;
}

ConfigReader::TextLine ConfigReader::ReadTextLine(std::size_t keep)
{
    TextLine line;
    for (;;) {
        const int byte = Peek();
        if (byte == EndOfFile)
            return line;
        Skip();
        if (byte == CarriageReturn) {
            if (Peek() == LineFeed)
                Skip();
            return line;
        }
        if (line.Kept.size() < keep)
            line.Kept.push_back(static_cast<char>(byte));
        else
            line.Longer = true;
    }
}

std::int32_t ConfigReader::ReadInteger()
{
    int byte = Peek();
    while (byte != EndOfFile && byte <= LastBlank) {
        Skip();
        byte = Peek();
    }
    if (byte == EndOfFile)
        return 0;

    std::string token;
    while (byte != EndOfFile && byte > LastBlank && token.size() < MaxTokenLength) {
        token.push_back(static_cast<char>(byte));
        Skip();
        byte = Peek();
    }
    const auto value = ParseInteger(token);
    if (!value)
        throw IoError::InvalidNumericInput();
    ReadTextLine(0);
    return *value;
}
