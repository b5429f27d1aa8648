#pragma once
// A small uniform pseudo-random generator (SplitMix64), seeded once; cheap enough for the tick.

#include <cstdint>

class RandomGenerator {
public:
    void Seed(std::uint64_t seed) { m_state = seed; }
    // Uniform from 0 to n - 1 (0 for n <= 1), without modulo bias.
    int Next(int n);

private:
    std::uint64_t NextBits();
    std::uint64_t m_state = 0;
};
