#include "saver/SaverAnimationHost.h"

#include "saver/frmMain.h"

#include <windows.h>

SaverAnimationHost& SaverAnimationHost::Instance()
{
    static SaverAnimationHost host;
    return host;
}

std::uint32_t SaverAnimationHost::TickCount()
{
    return GetTickCount();
}

void SaverAnimationHost::Randomize()
{
    LARGE_INTEGER counter {};
    QueryPerformanceCounter(&counter);
    m_random.Seed(static_cast<std::uint64_t>(counter.QuadPart) ^ (static_cast<std::uint64_t>(GetTickCount()) << 32));
}

int SaverAnimationHost::Random(int n)
{
    return m_random.Next(n);
}

void SaverAnimationHost::StoreMaterialColor(float r, float g, float b)
{
    frmGL->MaterialColor[0] = r;
    frmGL->MaterialColor[1] = g;
    frmGL->MaterialColor[2] = b;
}

void SaverAnimationHost::RequestRepaint()
{
    if (m_repaint.Request())
        InvalidateRect(frmGL->Handle(), nullptr, FALSE);
}
