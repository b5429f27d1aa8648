#pragma once
// The glyph display lists: list GlyphListBase + b draws the glyph of the character that byte b
// stands for in the system's ANSI code page, and moves on past it; after those 256, one list for
// each distinct character of several bytes of the configured text (a two-byte character, or a
// character of a system whose code page is UTF-8).

#include "settings/FontDesc.h"

#include <string>
#include <vector>

#include <windows.h>

constexpr unsigned GlyphListBase = 1000;
constexpr int GlyphListCount = 256;
// The lists of the text's characters of several bytes follow the byte lists.
constexpr unsigned CharacterListBase = GlyphListBase + GlyphListCount;

// What a byte selects: the character the system's code page gives it, or the font's own code of
// that value, which is what a symbol font needs.
enum class GlyphCodes { SystemCodePage, FontCodes };

// How the configured text is drawn: the list of each of its characters, counted from
// GlyphListBase, worked out once so that a frame only calls them.
struct TextGlyphs {
    std::vector<unsigned> Lists;
    int CharacterListCount = 0;
};

// Builds the byte lists from the font's outlines, extruded by extrusion em units, with dc's
// rendering context current, each byte selecting what codes says. The font is selected into dc
// only for the call. A byte that stands for no character by itself gets an empty list.
void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, GlyphCodes codes);

// Builds the byte lists as above, by the font's own codes for a symbol font and by the system's
// code page for any other, and, with the same font, depth and outline call, a list for each
// distinct character of several bytes of text (none for a symbol font, whose bytes are all its own
// codes). A character beyond the Basic Multilingual Plane gets an empty list: the outline call
// takes a character as one UTF-16 unit.
TextGlyphs BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, const std::string& text);

// Draws text's bytes up to its first zero byte through the byte lists.
void DrawGlyphText(const std::string& text);
// Draws the text the glyphs were built for, character by character.
void DrawGlyphText(const TextGlyphs& glyphs);

// Deletes the byte lists and the text's own lists.
void DeleteGlyphLists(const TextGlyphs& glyphs);
