#pragma once
// A value that one thread writes and another reads whole, with no ordering between values: the
// timer thread's animation state as the painter sees it.

#include <atomic>

template<typename T>
class RelaxedAtomic {
public:
    constexpr RelaxedAtomic(T value = T {}) noexcept
        : m_value(value)
    {
    }
    RelaxedAtomic(const RelaxedAtomic&) = delete;

    operator T() const noexcept { return m_value.load(std::memory_order_relaxed); }
    RelaxedAtomic& operator=(T value) noexcept
    {
        m_value.store(value, std::memory_order_relaxed);
        return *this;
    }
    RelaxedAtomic& operator=(const RelaxedAtomic& other) noexcept { return *this = static_cast<T>(other); }

private:
    std::atomic<T> m_value;
};
