#pragma once
// The 256 glyph display lists: list GlyphListBase + b draws the glyph of the character that byte b
// stands for in the system's ANSI code page, and moves on past it.

#include "settings/FontDesc.h"

#include <string>

#include <windows.h>

constexpr unsigned GlyphListBase = 1000;
constexpr int GlyphListCount = 256;

// What a byte selects: the character the system's code page gives it, or the font's own code of
// that value, which is what a symbol font needs.
enum class GlyphCodes { SystemCodePage, FontCodes };

// Builds the lists from the font's outlines, extruded by extrusion em units, with dc's rendering
// context current. The font is selected into dc only for the call. A byte that stands for no
// character by itself gets an empty list. A symbol font's lists follow its own codes.
void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion);
void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion, GlyphCodes codes);

// Draws text's bytes up to its first zero byte through the lists.
void DrawGlyphText(const std::string& text);
