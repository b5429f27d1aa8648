#pragma once
// Lets a callback on a system thread run only while its owner is alive: after CloseAndWait returns,
// no callback is inside and none that arrives later gets in. Portable, so that it is tested natively.

#include <atomic>
#include <thread>

class CallbackGate {
public:
    // True when the callback may run; every true must be followed by Leave.
    bool Enter() noexcept
    {
        m_inside.fetch_add(1);
        if (!m_closed.load())
            return true;
        m_inside.fetch_sub(1);
        return false;
    }
    void Leave() noexcept { m_inside.fetch_sub(1); }

    // Both sides use sequentially consistent operations: a callback either sees the gate closed,
    // or its entry is seen by the wait below.
    void CloseAndWait() noexcept
    {
        m_closed.store(true);
        while (m_inside.load() != 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> m_inside { 0 };
    std::atomic<bool> m_closed { false };
};

class CallbackGateScope {
public:
    explicit CallbackGateScope(CallbackGate& gate) noexcept
        : m_gate(gate)
        , m_entered(gate.Enter())
    {
    }
    ~CallbackGateScope()
    {
        if (m_entered)
            m_gate.Leave();
    }
    CallbackGateScope(const CallbackGateScope&) = delete;
    CallbackGateScope& operator=(const CallbackGateScope&) = delete;
    explicit operator bool() const noexcept { return m_entered; }

private:
    CallbackGate& m_gate;
    bool m_entered;
};
