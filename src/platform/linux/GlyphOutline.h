#pragma once
// A character's outline from its font, the way the Windows outline call takes it: closed contours
// of straight edges, the curves flattened to about one design unit, measured in em, with the
// origin on the baseline at the glyph's left edge.

#include "platform/linux/FontMatch.h"

#include <memory>
#include <string>
#include <vector>

struct OutlinePoint {
    double X = 0.0;
    double Y = 0.0;
};

// Closed: the last point joins the first; no point repeats the one before it.
using OutlineContour = std::vector<OutlinePoint>;

struct GlyphOutline {
    std::vector<OutlineContour> Contours;
    double Advance = 0.0; // em
};

// The curves deviate from their chords by at most this many design units.
constexpr double FlatteningTolerance = 1.0;

class OutlineFont {
public:
    // Nothing, with the reason in error, when FreeType cannot open the file as a scalable face.
    static std::unique_ptr<OutlineFont> Open(const MatchedFont& font, std::string& error);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // A character the face lacks gets the face's missing-character glyph; one that FreeType
    // cannot load has no contours and no advance.
    GlyphOutline Outline(char32_t character) const;

    int UnitsPerEm() const;

private:
    struct Library;
    OutlineFont(std::unique_ptr<Library> library, const MatchedFont& font);

    std::unique_ptr<Library> m_library;
    bool m_embolden = false;
    bool m_slant = false;
    double m_matrix[4] = { 1.0, 0.0, 0.0, 1.0 };
};
