#include "GlyphFixture.h"

#include "platform/linux/GlyphMesh.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float Depth = 0.35f;

double Cross(const MeshVector& a, const MeshVector& b, double x, double y)
{
    return (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
}

// Whether the front face covers the point (x, y).
bool FrontCovers(const GlyphMesh& mesh, double x, double y)
{
    for (const MeshTriangle& t : mesh.Triangles) {
        if (t.Face != MeshFace::Front)
            continue;
        const double d0 = Cross(t.Corners[0], t.Corners[1], x, y);
        const double d1 = Cross(t.Corners[1], t.Corners[2], x, y);
        const double d2 = Cross(t.Corners[2], t.Corners[0], x, y);
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0))
            return true;
    }
    return false;
}

double TriangleArea(const MeshTriangle& t)
{
    return Cross(t.Corners[0], t.Corners[1], t.Corners[2].X, t.Corners[2].Y) / 2.0;
}

double ContourArea(const OutlineContour& contour)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < contour.size(); ++k) {
        const OutlinePoint& p = contour[k];
        const OutlinePoint& q = contour[(k + 1) % contour.size()];
        twice += p.X * q.Y - q.X * p.Y;
    }
    return twice / 2.0;
}

bool ContourEncloses(const OutlineContour& contour, double x, double y)
{
    bool inside = false;
    for (std::size_t k = 0, j = contour.size() - 1; k < contour.size(); j = k++) {
        const OutlinePoint& a = contour[k];
        const OutlinePoint& b = contour[j];
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

// The centre of a contour's area.
OutlinePoint Centroid(const OutlineContour& contour)
{
    double cx = 0.0;
    double cy = 0.0;
    for (std::size_t k = 0; k < contour.size(); ++k) {
        const OutlinePoint& p = contour[k];
        const OutlinePoint& q = contour[(k + 1) % contour.size()];
        const double cross = p.X * q.Y - q.X * p.Y;
        cx += (p.X + q.X) * cross;
        cy += (p.Y + q.Y) * cross;
    }
    const double area = ContourArea(contour);
    return { cx / (6.0 * area), cy / (6.0 * area) };
}

class GlyphMeshTest : public LiberationSans { };

class GlyphAreaTest : public LiberationSans, public testing::WithParamInterface<char32_t> { };

TEST_P(GlyphAreaTest, FrontFaceCoversTheOutlinesOwnArea)
{
    const GlyphOutline outline = Font->Outline(GetParam());
    ASSERT_FALSE(outline.Contours.empty());
    // The contours of these glyphs do not overlap, and a font turns its holes against its outer
    // contours: the signed areas add up to the filled area.
    double outlineArea = 0.0;
    for (const OutlineContour& contour : outline.Contours)
        outlineArea += ContourArea(contour);
    outlineArea = std::fabs(outlineArea);

    const GlyphMesh mesh = ExtrudeGlyph(outline, Depth);
    double frontArea = 0.0;
    double backArea = 0.0;
    for (const MeshTriangle& t : mesh.Triangles) {
        if (t.Face == MeshFace::Front)
            frontArea += TriangleArea(t);
        else if (t.Face == MeshFace::Back)
            backArea -= TriangleArea(t); // counter-clockwise seen from -z
    }
    EXPECT_NEAR(frontArea, outlineArea, 0.01 * outlineArea);
    EXPECT_NEAR(backArea, outlineArea, 0.01 * outlineArea);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphAreaTest, testing::Values(U'W', U'i', U'O', U'8', U'A', U'g', U'@', U'\u0416', U'\u20AC'));

struct HoleCase {
    char32_t character;
    int holes;
};

class GlyphHoleTest : public LiberationSans, public testing::WithParamInterface<HoleCase> { };

TEST_P(GlyphHoleTest, HolesStayEmpty)
{
    const GlyphOutline outline = Font->Outline(GetParam().character);
    const GlyphMesh mesh = ExtrudeGlyph(outline, Depth);
    int holes = 0;
    for (std::size_t c = 0; c < outline.Contours.size(); ++c) {
        // A hole's contour lies inside another one.
        const OutlinePoint& corner = outline.Contours[c][0];
        bool enclosed = false;
        for (std::size_t k = 0; k < outline.Contours.size(); ++k)
            enclosed = enclosed || (k != c && ContourEncloses(outline.Contours[k], corner.X, corner.Y));
        if (!enclosed)
            continue;
        const OutlinePoint centre = Centroid(outline.Contours[c]);
        ++holes;
        EXPECT_FALSE(FrontCovers(mesh, centre.X, centre.Y)) << "hole " << holes << " at " << centre.X << ", " << centre.Y;
        // Just inside the hole's edge, away from its centre, is still empty; just outside is ink.
        const OutlinePoint& edge = outline.Contours[c][0];
        const double dx = centre.X - edge.X;
        const double dy = centre.Y - edge.Y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double step = 0.005 / length;
        EXPECT_FALSE(FrontCovers(mesh, edge.X + dx * step, edge.Y + dy * step));
        EXPECT_TRUE(FrontCovers(mesh, edge.X - dx * step, edge.Y - dy * step));
    }
    EXPECT_EQ(holes, GetParam().holes);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphHoleTest,
    testing::Values(HoleCase { U'O', 1 }, HoleCase { U'8', 2 }, HoleCase { U'A', 1 }, HoleCase { U'B', 2 }, HoleCase { U'i', 0 }));

TEST_F(GlyphMeshTest, EverySideWallNormalPointsOutOfTheLetter)
{
    for (const char32_t character : U"WO8Ag@\u0416") {
        if (character == 0)
            continue;
        const GlyphMesh mesh = ExtrudeGlyph(Font->Outline(character), Depth);
        int walls = 0;
        for (const MeshTriangle& t : mesh.Triangles) {
            if (t.Face != MeshFace::Side)
                continue;
            ++walls;
            const MeshVector& n = t.Normal;
            ASSERT_NEAR(std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z), 1.0, 1e-5);
            ASSERT_EQ(n.Z, 0.0f);
            // The wall's edge on the front face, and a step either side of its middle.
            const MeshVector* front[2] = {};
            int found = 0;
            for (const MeshVector& corner : t.Corners)
                if (corner.Z == 0.0f && found < 2)
                    front[found++] = &corner;
            if (found < 2) {
                for (const MeshVector& corner : t.Corners)
                    if (corner.Z != 0.0f && found < 2)
                        front[found++] = &corner;
            }
            const double mx = (front[0]->X + front[1]->X) / 2.0;
            const double my = (front[0]->Y + front[1]->Y) / 2.0;
            const double length = std::hypot(front[1]->X - front[0]->X, front[1]->Y - front[0]->Y);
            const double step = std::min(0.002, length / 4.0);
            EXPECT_FALSE(FrontCovers(mesh, mx + n.X * step, my + n.Y * step)) << "U+" << std::hex << static_cast<unsigned>(character) << " at " << mx << ", " << my;
            EXPECT_TRUE(FrontCovers(mesh, mx - n.X * step, my - n.Y * step)) << "U+" << std::hex << static_cast<unsigned>(character) << " at " << mx << ", " << my;
            // Counter-clockwise seen from outside, as every face of the glyph.
            const MeshVector& a = t.Corners[0];
            const MeshVector& b = t.Corners[1];
            const MeshVector& c = t.Corners[2];
            const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
            const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
            const double facing = (uy * vz - uz * vy) * n.X + (uz * vx - ux * vz) * n.Y + (ux * vy - uy * vx) * n.Z;
            EXPECT_GT(facing, 0.0);
        }
        EXPECT_GT(walls, 0);
    }
}

// A frame: a square with a square hole, turned as TrueType turns its contours (the outer one
// clockwise) or as PostScript outlines do (counter-clockwise); the walls face out either way.
GlyphOutline SquareFrame(bool outerClockwise)
{
    OutlineContour outer { { 0.0, 0.0 }, { 0.0, 0.7 }, { 0.6, 0.7 }, { 0.6, 0.0 } };
    OutlineContour hole { { 0.2, 0.2 }, { 0.4, 0.2 }, { 0.4, 0.5 }, { 0.2, 0.5 } };
    if (!outerClockwise) {
        std::reverse(outer.begin(), outer.end());
        std::reverse(hole.begin(), hole.end());
    }
    GlyphOutline outline;
    outline.Contours = { outer, hole };
    outline.Advance = 0.7;
    return outline;
}

class GlyphTurnTest : public testing::TestWithParam<bool> { };

TEST_P(GlyphTurnTest, WallsFaceOutAndTheHoleStaysEmptyWhicheverWayTheContoursTurn)
{
    const GlyphMesh mesh = ExtrudeGlyph(SquareFrame(GetParam()), Depth);
    double frontArea = 0.0;
    int walls = 0;
    for (const MeshTriangle& t : mesh.Triangles) {
        if (t.Face == MeshFace::Front)
            frontArea += TriangleArea(t);
        if (t.Face != MeshFace::Side)
            continue;
        ++walls;
        const double mx = (t.Corners[0].X + t.Corners[1].X + t.Corners[2].X) / 3.0;
        const double my = (t.Corners[0].Y + t.Corners[1].Y + t.Corners[2].Y) / 3.0;
        EXPECT_FALSE(FrontCovers(mesh, mx + 0.01 * t.Normal.X, my + 0.01 * t.Normal.Y)) << mx << ", " << my;
        EXPECT_TRUE(FrontCovers(mesh, mx - 0.01 * t.Normal.X, my - 0.01 * t.Normal.Y)) << mx << ", " << my;
    }
    EXPECT_EQ(walls, 16); // two triangles for each of the eight edges
    EXPECT_NEAR(frontArea, 0.6 * 0.7 - 0.2 * 0.3, 1e-6);
    EXPECT_FALSE(FrontCovers(mesh, 0.3, 0.35));
    EXPECT_FLOAT_EQ(mesh.Advance, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Turns, GlyphTurnTest, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "TrueType" : "PostScript"; });

TEST_F(GlyphMeshTest, FacesLieAtTheFrontAndTheDepthBehindIt)
{
    const GlyphMesh mesh = ExtrudeGlyph(Font->Outline(U'A'), 1.25f);
    float nearest = -10.0f;
    float farthest = 10.0f;
    for (const MeshTriangle& t : mesh.Triangles) {
        for (const MeshVector& corner : t.Corners) {
            nearest = std::max(nearest, corner.Z);
            farthest = std::min(farthest, corner.Z);
            if (t.Face == MeshFace::Front) {
                EXPECT_EQ(corner.Z, 0.0f);
            } else if (t.Face == MeshFace::Back) {
                EXPECT_EQ(corner.Z, -1.25f);
            }
        }
        if (t.Face == MeshFace::Front) {
            EXPECT_EQ(t.Normal.Z, 1.0f);
        } else if (t.Face == MeshFace::Back) {
            EXPECT_EQ(t.Normal.Z, -1.0f);
        }
    }
    EXPECT_EQ(nearest, 0.0f);
    EXPECT_EQ(farthest, -1.25f);
}

TEST_F(GlyphMeshTest, AFlatLetterHasNoWalls)
{
    const GlyphMesh mesh = ExtrudeGlyph(Font->Outline(U'O'), 0.0f);
    EXPECT_FALSE(mesh.Triangles.empty());
    for (const MeshTriangle& t : mesh.Triangles)
        EXPECT_NE(t.Face, MeshFace::Side);
}

TEST_F(GlyphMeshTest, ASpaceOnlyMovesOn)
{
    const GlyphMesh mesh = ExtrudeGlyph(Font->Outline(U' '), Depth);
    EXPECT_TRUE(mesh.Triangles.empty());
    EXPECT_GT(mesh.Advance, 0.2f);
}

TEST_F(GlyphMeshTest, AdvancesAreFreeTypesInEm)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, Match->Path.c_str(), Match->FaceIndex, &face), 0);
    const auto advanceOf = [face](char32_t c) {
        EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_NO_SCALE), 0);
        return static_cast<double>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
    };
    const double w = advanceOf(U'W');
    const double i = advanceOf(U'i');
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const float meshW = ExtrudeGlyph(Font->Outline(U'W'), Depth).Advance;
    const float meshI = ExtrudeGlyph(Font->Outline(U'i'), Depth).Advance;
    EXPECT_NEAR(meshW, w, 1e-6);
    EXPECT_NEAR(meshI, i, 1e-6);
    EXPECT_NEAR(meshW / meshI, w / i, 1e-5);
    EXPECT_GT(w, 2.0 * i);
}

// The true curves of a glyph, sampled finely, in em.
struct CurveSamples {
    std::vector<OutlinePoint> Points;
    OutlinePoint Current;
    double Em = 1.0;
    static constexpr int PerCurve = 64;
};

int SampleMove(const FT_Vector* to, void* user)
{
    auto* s = static_cast<CurveSamples*>(user);
    s->Current = { to->x / s->Em, to->y / s->Em };
    return 0;
}

int SampleLine(const FT_Vector* to, void* user)
{
    return SampleMove(to, user);
}

int SampleConic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* s = static_cast<CurveSamples*>(user);
    const OutlinePoint p0 = s->Current;
    const OutlinePoint p1 { control->x / s->Em, control->y / s->Em };
    const OutlinePoint p2 { to->x / s->Em, to->y / s->Em };
    for (int k = 1; k < CurveSamples::PerCurve; ++k) {
        const double t = static_cast<double>(k) / CurveSamples::PerCurve;
        const double u = 1.0 - t;
        s->Points.push_back({ u * u * p0.X + 2 * u * t * p1.X + t * t * p2.X, u * u * p0.Y + 2 * u * t * p1.Y + t * t * p2.Y });
    }
    s->Current = p2;
    return 0;
}

int SampleCubic(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user)
{
    return SampleMove(to, user); // TrueType has none
}

double DistanceToSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double squared = dx * dx + dy * dy;
    const double t = squared == 0.0 ? 0.0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / squared, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

TEST_F(GlyphMeshTest, CurvesAreFlattenedToAboutOneDesignUnit)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, Match->Path.c_str(), Match->FaceIndex, &face), 0);
    for (const char32_t character : { U'O', U'S', U'@' }) {
        ASSERT_EQ(FT_Load_Char(face, character, FT_LOAD_NO_SCALE), 0);
        CurveSamples samples;
        samples.Em = face->units_per_EM;
        FT_Outline_Funcs walk {};
        walk.move_to = SampleMove;
        walk.line_to = SampleLine;
        walk.conic_to = SampleConic;
        walk.cubic_to = SampleCubic;
        ASSERT_EQ(FT_Outline_Decompose(&face->glyph->outline, &walk, &samples), 0);
        ASSERT_FALSE(samples.Points.empty());

        const GlyphOutline outline = Font->Outline(character);
        const double unit = 1.0 / face->units_per_EM;
        double worst = 0.0;
        for (const OutlinePoint& p : samples.Points) {
            double nearest = 1.0;
            for (const OutlineContour& contour : outline.Contours)
                for (std::size_t k = 0; k < contour.size(); ++k)
                    nearest = std::min(nearest, DistanceToSegment(p, contour[k], contour[(k + 1) % contour.size()]));
            worst = std::max(worst, nearest);
        }
        EXPECT_LE(worst, 1.01 * unit) << "U+" << std::hex << static_cast<unsigned>(character);
        // And no finer than it needs: a piece deviates by more than a quarter unit somewhere.
        EXPECT_GT(worst, 0.25 * unit) << "U+" << std::hex << static_cast<unsigned>(character);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace
