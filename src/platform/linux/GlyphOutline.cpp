#include "platform/linux/GlyphOutline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace {

// The bolder outlines fontconfig asks for: FreeType's own measure for a made-up bold face.
constexpr double EmboldenShare = 1.0 / 24.0; // of the em
constexpr double FixedOne = 65536.0;          // 16.16 fixed point

// Points in design units while the outline is walked.
struct Flattener {
    std::vector<OutlineContour>* Contours;
    OutlinePoint Current;

    void Add(OutlinePoint p)
    {
        OutlineContour& contour = Contours->back();
        if (!contour.empty() && contour.back().X == p.X && contour.back().Y == p.Y)
            return;
        contour.push_back(p);
    }
};

OutlinePoint PointOf(const FT_Vector* v)
{
    return { static_cast<double>(v->x), static_cast<double>(v->y) };
}

// How many straight pieces keep a Bezier curve within the tolerance of itself: Wang's bound on the
// distance of a curve from its chords, for a curve of the degree with the largest second
// difference of its control points.
int PieceCount(int degree, double secondDifference)
{
    const double bound = degree * (degree - 1) / 8.0 * secondDifference / FlatteningTolerance;
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(bound))));
}

double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

int MoveTo(const FT_Vector* to, void* user)
{
    auto* flattener = static_cast<Flattener*>(user);
    flattener->Contours->emplace_back();
    flattener->Current = PointOf(to);
    flattener->Add(flattener->Current);
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* flattener = static_cast<Flattener*>(user);
    flattener->Current = PointOf(to);
    flattener->Add(flattener->Current);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* flattener = static_cast<Flattener*>(user);
    const OutlinePoint p0 = flattener->Current;
    const OutlinePoint p1 = PointOf(control);
    const OutlinePoint p2 = PointOf(to);
    const int pieces = PieceCount(2, Length(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y));
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const double u = 1.0 - t;
        flattener->Add({ u * u * p0.X + 2 * u * t * p1.X + t * t * p2.X, u * u * p0.Y + 2 * u * t * p1.Y + t * t * p2.Y });
    }
    flattener->Current = p2;
    return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    auto* flattener = static_cast<Flattener*>(user);
    const OutlinePoint p0 = flattener->Current;
    const OutlinePoint p1 = PointOf(control1);
    const OutlinePoint p2 = PointOf(control2);
    const OutlinePoint p3 = PointOf(to);
    const double difference = std::max(Length(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y),
        Length(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y));
    const int pieces = PieceCount(3, difference);
    for (int k = 1; k <= pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        flattener->Add({ a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y });
    }
    flattener->Current = p3;
    return 0;
}

} // namespace

struct OutlineFont::Library {
    FT_Library Ft = nullptr;
    FT_Face Face = nullptr;

    ~Library()
    {
        if (Face)
            FT_Done_Face(Face);
        if (Ft)
            FT_Done_FreeType(Ft);
    }
};

std::unique_ptr<OutlineFont> OutlineFont::Open(const MatchedFont& font, std::string& error)
{
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->Ft) != 0) {
        error = "FreeType does not start";
        library->Ft = nullptr;
        return nullptr;
    }
    if (FT_New_Face(library->Ft, font.Path.c_str(), font.FaceIndex, &library->Face) != 0) {
        error = "FreeType cannot open " + font.Path;
        library->Face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(library->Face) || library->Face->units_per_EM == 0) {
        error = font.Path + " has no outlines";
        return nullptr;
    }
    return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(library), font));
}

OutlineFont::OutlineFont(std::unique_ptr<Library> library, const MatchedFont& font)
    : m_library(std::move(library))
    , m_embolden(font.Embolden)
    , m_slant(font.Slant)
{
    std::copy(std::begin(font.Matrix), std::end(font.Matrix), std::begin(m_matrix));
}

OutlineFont::~OutlineFont() = default;

int OutlineFont::UnitsPerEm() const
{
    return m_library->Face->units_per_EM;
}

GlyphOutline OutlineFont::Outline(char32_t character) const
{
    GlyphOutline glyph;
    FT_Face face = m_library->Face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Unscaled and unhinted: the outline in design units, as the font draws it at any size.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return glyph;

    FT_Outline* outline = &face->glyph->outline;
    const double em = face->units_per_EM;
    FT_Pos advance = face->glyph->metrics.horiAdvance;
    if (m_embolden) {
        const auto strength = static_cast<FT_Pos>(std::lround(em * EmboldenShare));
        FT_Outline_EmboldenXY(outline, strength, strength);
        advance += strength;
    }
    if (m_slant) {
        const FT_Matrix matrix {
            static_cast<FT_Fixed>(std::lround(m_matrix[0] * FixedOne)), static_cast<FT_Fixed>(std::lround(m_matrix[1] * FixedOne)),
            static_cast<FT_Fixed>(std::lround(m_matrix[2] * FixedOne)), static_cast<FT_Fixed>(std::lround(m_matrix[3] * FixedOne))
        };
        FT_Outline_Transform(outline, &matrix);
    }

    FT_Outline_Funcs walk {};
    walk.move_to = MoveTo;
    walk.line_to = LineTo;
    walk.conic_to = ConicTo;
    walk.cubic_to = CubicTo;
    Flattener flattener { &glyph.Contours, {} };
    if (FT_Outline_Decompose(outline, &walk, &flattener) != 0)
        glyph.Contours.clear();

    for (OutlineContour& contour : glyph.Contours) {
        if (contour.size() > 1 && contour.front().X == contour.back().X && contour.front().Y == contour.back().Y)
            contour.pop_back();
        for (OutlinePoint& p : contour) {
            p.X /= em;
            p.Y /= em;
        }
    }
    // A contour of fewer than three points encloses nothing.
    glyph.Contours.erase(std::remove_if(glyph.Contours.begin(), glyph.Contours.end(),
                             [](const OutlineContour& c) { return c.size() < 3; }),
        glyph.Contours.end());
    glyph.Advance = static_cast<double>(advance) / em;
    return glyph;
}
