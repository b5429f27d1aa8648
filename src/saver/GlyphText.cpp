#include "saver/GlyphText.h"

#include "platform/win/WinText.h"
#include "text/CodePageText.h"
#include "text/TextCharacters.h"

#include <cstring>
#include <string_view>
#include <utility>

#include <GL/gl.h>

namespace {

// The window font's designed height in pixels; outlines are normalised to the em square, so the
// size affects nothing but the hinting the outlines are taken with.
constexpr int FontHeight = -16;

static_assert(ByteListCount == GlyphListCount, "the text's own lists are numbered after the byte lists");

// The last character of the Basic Multilingual Plane. The outline call's characters are UTF-16
// units; a code beyond them is mapped, or not, as each system's glyph-outline call pleases, so such
// a character gets no glyph rather than perhaps a wrong one.
constexpr char32_t LastSingleUnitCharacter = 0xFFFF;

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

GlyphCodes CodesOf(const FontDesc& font)
{
    // The bytes of a symbol font are its glyphs' own codes, which no code page describes.
    return font.Charset == SYMBOL_CHARSET ? GlyphCodes::FontCodes : GlyphCodes::SystemCodePage;
}

// An empty list draws nothing and does not move on, which is all a byte of no character (or
// half of one), or a character the outline call cannot take, can honestly do.
void BuildEmptyList(unsigned list)
{
    glNewList(list, GL_COMPILE);
    glEndList();
}

void BuildCodePageOutlines(HDC dc, float extrusion)
{
    for (const GlyphRun& run : GlyphRuns(SystemCodePage())) {
        const unsigned list = GlyphListBase + run.FirstByte;
        if (run.Defined) {
            wglUseFontOutlinesW(dc, run.FirstCharacter, run.Count, list, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
            continue;
        }
        for (unsigned k = 0; k < run.Count; ++k)
            BuildEmptyList(list + k);
    }
}

// The byte lists, with the window font selected into dc.
void BuildByteLists(HDC dc, float extrusion, GlyphCodes codes)
{
    if (codes == GlyphCodes::FontCodes)
        wglUseFontOutlinesA(dc, 0, GlyphListCount, GlyphListBase, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
    else
        BuildCodePageOutlines(dc, extrusion);
}

} // namespace

void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, GlyphCodes codes)
{
    HFONT windowFont = CreateWindowFont(font);
    HGDIOBJ previous = SelectObject(dc, windowFont);
    BuildByteLists(dc, extrusion, codes);
    SelectObject(dc, previous);
    DeleteObject(windowFont);
}

TextGlyphs BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, const std::string& text)
{
    const GlyphCodes codes = CodesOf(font);
    // What is drawn stops at the first zero byte, as the byte path's count does.
    const std::string_view drawn(text.c_str());
    TextListPlan plan;
    if (codes == GlyphCodes::SystemCodePage) {
        plan = PlanTextLists(drawn, SystemCodePage());
    } else {
        for (const char byte : drawn)
            plan.Calls.push_back(static_cast<unsigned char>(byte));
    }

    HFONT windowFont = CreateWindowFont(font);
    HGDIOBJ previous = SelectObject(dc, windowFont);
    BuildByteLists(dc, extrusion, codes);
    // A character at a time: the characters of a text are seldom neighbours in Unicode.
    for (std::size_t k = 0; k < plan.Characters.size(); ++k) {
        const unsigned list = CharacterListBase + static_cast<unsigned>(k);
        const char32_t character = plan.Characters[k];
        if (character > LastSingleUnitCharacter)
            BuildEmptyList(list);
        else
            wglUseFontOutlinesW(dc, character, 1, list, 0.0f, extrusion, WGL_FONT_POLYGONS, nullptr);
    }
    SelectObject(dc, previous);
    DeleteObject(windowFont);

    TextGlyphs glyphs;
    glyphs.Lists = std::move(plan.Calls);
    glyphs.CharacterListCount = static_cast<int>(plan.Characters.size());
    return glyphs;
}

void DrawGlyphText(const std::string& text)
{
    glListBase(GlyphListBase);
    glCallLists(static_cast<GLsizei>(std::strlen(text.c_str())), GL_UNSIGNED_BYTE, text.c_str());
}

void DrawGlyphText(const TextGlyphs& glyphs)
{
    static_assert(sizeof(unsigned) == sizeof(GLuint), "the lists are handed over as GLuint");
    glListBase(GlyphListBase);
    glCallLists(static_cast<GLsizei>(glyphs.Lists.size()), GL_UNSIGNED_INT, glyphs.Lists.data());
}

void DeleteGlyphLists(const TextGlyphs& glyphs)
{
    glDeleteLists(GlyphListBase, GlyphListCount);
    if (glyphs.CharacterListCount > 0)
        glDeleteLists(CharacterListBase, glyphs.CharacterListCount);
}
