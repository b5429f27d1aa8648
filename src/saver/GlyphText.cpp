#include "saver/GlyphText.h"

#include "platform/win/WinText.h"
#include "text/CodePageText.h"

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

void BuildCodePageOutlines(HDC dc, float extrusion)
{
    for (const GlyphRun& run : GlyphRuns(SystemCodePage())) {
        const unsigned list = GlyphListBase + run.FirstByte;
        if (run.Defined) {
            wglUseFontOutlinesW(dc, run.FirstCharacter, run.Count, list, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
            continue;
        }
        // An empty list draws nothing and does not move on, which is all a byte of no character
        // (or half of one) can honestly do.
        for (unsigned k = 0; k < run.Count; ++k) {
            glNewList(list + k, GL_COMPILE);
            glEndList();
        }
    }
}

} // namespace

void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion)
{
    // The bytes of a symbol font are its glyphs' own codes, which no code page describes.
    BuildGlyphLists(dc, font, extrusion, font.Charset == SYMBOL_CHARSET ? GlyphCodes::FontCodes : GlyphCodes::SystemCodePage);
}

void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, GlyphCodes codes)
{
    HFONT windowFont = CreateWindowFont(font);
    HGDIOBJ previous = SelectObject(dc, windowFont);
    if (codes == GlyphCodes::FontCodes)
        wglUseFontOutlinesA(dc, 0, GlyphListCount, GlyphListBase, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
    else
        BuildCodePageOutlines(dc, extrusion);
    SelectObject(dc, previous);
    DeleteObject(windowFont);
}

void DrawGlyphText(const std::string& text)
{
    glListBase(GlyphListBase);
    glCallLists(static_cast<GLsizei>(std::strlen(text.c_str())), GL_UNSIGNED_BYTE, text.c_str());
}
