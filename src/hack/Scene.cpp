#include "hack/Scene.h"

#include "animation/Placement.h"
#include "platform/gl/GlMatrixOps.h"
#include "saver/TimeToText.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <ctime>

namespace {

constexpr double FieldOfView = 40.0;
constexpr double NearPlane = 1.0;
constexpr double FarPlane = 20.0;

// The clock draws only these.
constexpr char32_t ClockCharacters[] = U"0123456789:";

std::u32string AsCharacters(const std::string& ascii)
{
    return std::u32string(ascii.begin(), ascii.end());
}

std::string LocalClockText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return TimeToText({ local.tm_hour, local.tm_min, local.tm_sec });
}

} // namespace

Scene::Scene(const SaverSettingsRecord& settings, const std::u32string& text, const OutlineFont* font, int width, int height)
    : m_settings(settings)
    , m_width(width)
    , m_height(height)
{
    if (font && settings.ShowText) {
        m_glyphs.Build(*font, settings.Thickness, text);
        m_textLists = m_glyphs.ListsFor(text);
    } else if (font) {
        m_glyphs.Build(*font, settings.Thickness, ClockCharacters);
    }
    SetProjection();
    glMatrixMode(GL_MODELVIEW);
    GlMatrixOps matrix;
    SetupBaseView(settings.MotionStyle, matrix);
    // The light and the rest of the lighting keep OpenGL's defaults; the clear colour stays black.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

Scene::~Scene()
{
    m_glyphs.Delete();
}

void Scene::Resize(int width, int height)
{
    m_width = width;
    m_height = height;
    SetProjection();
}

void Scene::SetProjection()
{
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FieldOfView, static_cast<double>(m_width) / (m_height > 0 ? m_height : 1), NearPlane, FarPlane);
    glMatrixMode(GL_MODELVIEW);
}

void Scene::Paint(const float* color)
{
    glViewport(0, 0, m_width, m_height);
    // The scene uses no stencil, but GLX's visuals with a depth buffer carry one in the same
    // buffer: clearing the depth alone makes a software renderer keep the stencil's bits pixel by
    // pixel, which cost Mesa's llvmpipe two fifths of the hack's CPU; clearing both is one fill.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glPushMatrix();
    GlMatrixOps matrix;
    PlaceForStyle(m_settings.MotionStyle, matrix);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, color);
    if (m_settings.ShowText)
        GlyphLists::Draw(m_textLists);
    else
        GlyphLists::Draw(m_glyphs.ListsFor(AsCharacters(LocalClockText())));
    glPopMatrix();
}
