#pragma once
// The 256 glyph display lists: list GlyphListBase + b draws the glyph of the character that byte b
// stands for in the system's ANSI code page, and moves on past it.

#include "settings/FontDesc.h"

#include <string>

#include <windows.h>

constexpr unsigned GlyphListBase = 1000;
constexpr int GlyphListCount = 256;

// Builds the lists from the font's outlines, extruded by extrusion em units, with dc's rendering
// context current. The font is selected into dc only for the call. A byte that stands for no
// character by itself gets an empty list; a symbol font's lists follow its own byte codes.
void BuildGlyphLists(HDC dc, const FontDesc& font, float extrusion);

// Draws text's bytes up to its first zero byte through the lists.
void DrawGlyphText(const std::string& text);
