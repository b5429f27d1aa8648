#include "saver/GlyphText.h"

#include <cstring>

#include <GL/gl.h>

namespace {

// The window font's designed height in pixels; outlines are normalised to the em square, so the
// size affects nothing but the hinting the outlines are taken with.
constexpr int FontHeight = -16;

HFONT CreateWindowFont(const FontDesc& font)
{
    LOGFONTA description {};
    description.lfHeight = FontHeight;
    description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = font.Italic ? TRUE : FALSE;
    description.lfCharSet = font.Charset;
    // Only an outline font yields glyph outlines: where the face is missing, let the mapper
    // substitute a TrueType face rather than a bitmap one.
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    std::strncpy(description.lfFaceName, font.FaceName.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectA(&description);
}

} // namespace

void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion)
{
    HFONT windowFont = CreateWindowFont(font);
    HGDIOBJ previous = SelectObject(dc, windowFont);
    wglUseFontOutlinesA(dc, 0, GlyphListCount, GlyphListBase, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
    SelectObject(dc, previous);
    DeleteObject(windowFont);
}

void DrawGlyphText(const std::string& text)
{
    glListBase(GlyphListBase);
    glCallLists(static_cast<GLsizei>(std::strlen(text.c_str())), GL_UNSIGNED_BYTE, text.c_str());
}
