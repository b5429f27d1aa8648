#pragma once
// Whether the saver window is already waiting for a repaint. The timer asks for one on every tick,
// but the window's whole client area stays invalid until the next paint begins, so only the first
// request since then needs to reach the window system. Portable, so that it is tested natively.

#include <atomic>

class PendingRepaint {
public:
    // On the timer thread, after the tick has stored its values: true when the window must be
    // invalidated, false when it still is. The release pairs with the paint's acquire, so a tick
    // that does not invalidate has its values seen by the paint that is coming.
    bool Request() noexcept { return !m_pending.exchange(true, std::memory_order_release); }

    // On the UI thread, once the system has validated the window for this paint and before the
    // paint reads the animation: from then on a tick must invalidate the window again.
    void PaintBegun() noexcept { m_pending.exchange(false, std::memory_order_acquire); }

private:
    std::atomic<bool> m_pending { false };
};
