#include "platform/linux/GlyphMesh.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <utility>

namespace {

struct TessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

using TessVertex = std::array<GLdouble, 3>;

// What the tessellator's callbacks fill: the front face's corners, three a triangle.
struct FaceSink {
    std::vector<const TessVertex*> Corners;
    // The points the tessellator makes where contours cross; they must live until it is done.
    std::deque<TessVertex> Made;
    bool Failed = false;
};

void GLAPIENTRY OnBegin(GLenum, void*)
{
}

void GLAPIENTRY OnVertex(void* vertex, void* sink)
{
    static_cast<FaceSink*>(sink)->Corners.push_back(static_cast<const TessVertex*>(vertex));
}

void GLAPIENTRY OnEnd(void*)
{
}

// Registering it makes the tessellator give separate triangles only, never fans or strips.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*)
{
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* sink)
{
    auto* faces = static_cast<FaceSink*>(sink);
    faces->Made.push_back({ coords[0], coords[1], coords[2] });
    *out = &faces->Made.back();
}

void GLAPIENTRY OnError(GLenum, void* sink)
{
    static_cast<FaceSink*>(sink)->Failed = true;
}

template <typename Callback>
void SetCallback(GLUtesselator* tess, GLenum which, Callback callback)
{
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

MeshVector At(const TessVertex& v, float z)
{
    return { static_cast<float>(v[0]), static_cast<float>(v[1]), z };
}

void AddFaces(const GlyphOutline& outline, float depth, GlyphMesh& mesh)
{
    std::vector<TessVertex> points;
    std::size_t count = 0;
    for (const OutlineContour& contour : outline.Contours)
        count += contour.size();
    // The tessellator keeps the addresses it is given: no reallocation may move them.
    points.reserve(count);

    FaceSink sink;
    const std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess)
        return;
    SetCallback(tess.get(), GLU_TESS_BEGIN_DATA, OnBegin);
    SetCallback(tess.get(), GLU_TESS_VERTEX_DATA, OnVertex);
    SetCallback(tess.get(), GLU_TESS_END_DATA, OnEnd);
    SetCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, OnEdgeFlag);
    SetCallback(tess.get(), GLU_TESS_COMBINE_DATA, OnCombine);
    SetCallback(tess.get(), GLU_TESS_ERROR_DATA, OnError);
    // The odd rule keeps the inner contours of "O", "8" and "A" as holes, whichever way a font
    // turns them; the normal fixes the triangles' turn as counter-clockwise seen from +z.
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

    gluTessBeginPolygon(tess.get(), &sink);
    for (const OutlineContour& contour : outline.Contours) {
        gluTessBeginContour(tess.get());
        for (const OutlinePoint& p : contour) {
            points.push_back({ p.X, p.Y, 0.0 });
            gluTessVertex(tess.get(), points.back().data(), &points.back());
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    if (sink.Failed)
        return;

    const std::size_t corners = sink.Corners.size() / 3 * 3;
    for (std::size_t k = 0; k < corners; k += 3) {
        const TessVertex& a = *sink.Corners[k];
        const TessVertex* b = sink.Corners[k + 1];
        const TessVertex* c = sink.Corners[k + 2];
        // The tessellator turns its triangles by the normal given; held to that here all the same,
        // since the light and the back face's turn both follow from it.
        if (((*b)[0] - a[0]) * ((*c)[1] - a[1]) - ((*b)[1] - a[1]) * ((*c)[0] - a[0]) < 0.0)
            std::swap(b, c);
        mesh.Triangles.push_back({ MeshFace::Front, { 0.0f, 0.0f, 1.0f }, { At(a, 0.0f), At(*b, 0.0f), At(*c, 0.0f) } });
        mesh.Triangles.push_back({ MeshFace::Back, { 0.0f, 0.0f, -1.0f }, { At(a, -depth), At(*c, -depth), At(*b, -depth) } });
    }
}

double SignedArea(const OutlineContour& contour)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < contour.size(); ++k) {
        const OutlinePoint& p = contour[k];
        const OutlinePoint& q = contour[(k + 1) % contour.size()];
        twice += p.X * q.Y - q.X * p.Y;
    }
    return twice / 2.0;
}

// Whether a ray from p to +x crosses the contour an odd number of times.
bool Encloses(const OutlineContour& contour, OutlinePoint p)
{
    bool inside = false;
    for (std::size_t k = 0, j = contour.size() - 1; k < contour.size(); j = k++) {
        const OutlinePoint& a = contour[k];
        const OutlinePoint& b = contour[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

// Whether the inside of a contour is filled: under the odd rule, when an even number of the other
// contours enclose it. The outward side of its edges then lies away from its inside, else towards
// it, whichever way the font turns the contour.
bool InsideFilled(const GlyphOutline& outline, std::size_t which)
{
    const OutlineContour& contour = outline.Contours[which];
    // Halfway along the first edge: a contour's corner may lie on another contour.
    const OutlinePoint probe { (contour[0].X + contour[1].X) / 2.0, (contour[0].Y + contour[1].Y) / 2.0 };
    int enclosing = 0;
    for (std::size_t k = 0; k < outline.Contours.size(); ++k)
        if (k != which && Encloses(outline.Contours[k], probe))
            ++enclosing;
    return enclosing % 2 == 0;
}

void AddWalls(const GlyphOutline& outline, float depth, GlyphMesh& mesh)
{
    for (std::size_t c = 0; c < outline.Contours.size(); ++c) {
        const OutlineContour& contour = outline.Contours[c];
        const bool counterClockwise = SignedArea(contour) > 0.0;
        // A counter-clockwise contour has its inside on the left of each edge.
        const double side = counterClockwise == InsideFilled(outline, c) ? 1.0 : -1.0;
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const OutlinePoint& p = contour[k];
            const OutlinePoint& q = contour[(k + 1) % contour.size()];
            const double dx = q.X - p.X;
            const double dy = q.Y - p.Y;
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length == 0.0)
                continue;
            // The right of the edge's direction, or its left.
            const MeshVector normal { static_cast<float>(side * dy / length), static_cast<float>(-side * dx / length), 0.0f };
            const MeshVector p0 { static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f };
            const MeshVector q0 { static_cast<float>(q.X), static_cast<float>(q.Y), 0.0f };
            const MeshVector p1 { p0.X, p0.Y, -depth };
            const MeshVector q1 { q0.X, q0.Y, -depth };
            // Seen from outside: with the outside on the right of p to q (side 1), p, p at the
            // back, q turns counter-clockwise.
            if (side > 0.0) {
                mesh.Triangles.push_back({ MeshFace::Side, normal, { p0, p1, q1 } });
                mesh.Triangles.push_back({ MeshFace::Side, normal, { p0, q1, q0 } });
            } else {
                mesh.Triangles.push_back({ MeshFace::Side, normal, { p0, q1, p1 } });
                mesh.Triangles.push_back({ MeshFace::Side, normal, { p0, q0, q1 } });
            }
        }
    }
}

} // namespace

GlyphMesh ExtrudeGlyph(const GlyphOutline& outline, float depth)
{
    GlyphMesh mesh;
    mesh.Advance = static_cast<float>(outline.Advance);
    if (outline.Contours.empty())
        return mesh;
    AddFaces(outline, depth, mesh);
    if (depth > 0.0f)
        AddWalls(outline, depth, mesh);
    return mesh;
}
