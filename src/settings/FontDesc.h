#pragma once
// The font part of the settings: what the configuration file stores of a font, and what the
// Windows font objects of the saver window and the font dialog are mapped onto.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A face name longer than this keeps its first characters only (LOGFONT's LF_FACESIZE less the
// terminating zero).
constexpr std::size_t MaxFaceNameLength = 31;

struct FontDesc {
    std::string FaceName = "Arial"; // bytes in the ANSI code page
    std::uint8_t Charset = 0;       // Windows character-set number; 0 is ANSI_CHARSET
    bool Bold = true;
    bool Italic = false;

    // A font never takes an empty name; a long one is cut to MaxFaceNameLength bytes.
    void SetFaceName(std::string_view name);
};
