#include "animation/RandomGenerator.h"

std::uint64_t RandomGenerator::NextBits()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomGenerator::Next(int n)
{
    if (n <= 1)
        return 0;
    const auto range = static_cast<std::uint64_t>(n);
    // Reject the top partial block so that every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t bits;
    do
        bits = NextBits();
    while (bits >= limit);
    return static_cast<int>(bits % range);
}
