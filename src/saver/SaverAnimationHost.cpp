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
    // The clock is read only where the saver paces itself. And in this order: a request held back
    // must not leave the window marked as waiting for a paint.
    const bool passed = m_pacing.Swaps() != SwapPacing::Unpaced || m_pacing.Pass(Now());
    if (passed && m_repaint.Request())
        InvalidateRect(frmGL->Handle(), nullptr, FALSE);
}

// GetTickCount moves in steps of 10 to 16 ms on Windows, as long as a refresh period.
RefreshPacing::Microseconds SaverAnimationHost::Now()
{
    static const std::uint64_t frequency = [] {
        LARGE_INTEGER value {};
        QueryPerformanceFrequency(&value);
        return static_cast<std::uint64_t>(value.QuadPart);
    }();
    LARGE_INTEGER counter {};
    QueryPerformanceCounter(&counter);
    const auto count = static_cast<std::uint64_t>(counter.QuadPart);
    // In two parts, so that no product overflows however long the system has run.
    return count / frequency * 1000000 + count % frequency * 1000000 / frequency;
}
