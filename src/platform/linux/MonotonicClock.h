#pragma once
// The clock the hack's animation and pacing run by: CLOCK_MONOTONIC, which no change of the
// system time moves.

#include <cstdint>
#include <ctime>

inline std::uint64_t MonotonicMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}
