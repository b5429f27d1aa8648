#pragma once
// Reads the configuration file the way the run-time library reads a text file: a line ends at a
// carriage return (with one line feed after it), Ctrl-Z ends the file, and a number is one
// whitespace-separated token.

#include "settings/ConfigStorage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class ConfigReader {
public:
    // The part of a text line that was kept, and whether the line held more than that.
    struct TextLine {
        std::string Kept;
        bool Longer = false;
    };

    explicit ConfigReader(ConfigInput& input);
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // Every byte up to the line end, of which only the first keep bytes are held, so that a line
    // of any length costs bounded memory. Empty at the end of the file.
    TextLine ReadTextLine(std::size_t keep);

    // One token, after skipping control bytes and blanks across line ends; the rest of its line is
    // then discarded. 0 at the end of the file; IoError::InvalidNumericInput for anything else that
    // is not a number.
    std::int32_t ReadInteger();

private:
    static constexpr int EndOfFile = -1;

    // The next byte without consuming it, or EndOfFile at the physical end or a Ctrl-Z.
    int Peek();
    void Skip() { ++m_position; }

    ConfigInput& m_input;
    std::array<char, 4096> m_buffer {};
    std::size_t m_position = 0;
    std::size_t m_filled = 0;
    bool m_physicalEnd = false;
};
