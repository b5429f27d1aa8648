#pragma once
// What the saver window sets up and paints, as the Windows saver does it: projection, base view,
// light, the glyph lists of the text or the clock, and one frame at a time.

#include "platform/linux/GlyphLists.h"
#include "settings/SaverSettings.h"

#include <string>
#include <vector>

class OutlineFont;

class Scene {
public:
    // With the context current: the glyph lists (none without a font), the projection for the
    // window's size, the base view of the style and the light. text is the configured text's
    // characters.
    Scene(const SaverSettingsRecord& settings, const std::u32string& text, const OutlineFont* font, int width, int height);
    // The lists belong to the context, which must still be current.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The window has a new size: the projection keeps the letters' proportions.
    void Resize(int width, int height);
    // One frame, without the swap; color is the material's four components.
    void Paint(const float* color);

private:
    void SetProjection();

    SaverSettingsRecord m_settings;
    GlyphLists m_glyphs;
    std::vector<unsigned> m_textLists;
    int m_width;
    int m_height;
};
