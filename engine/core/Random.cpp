/*
 * Draws every random number from one global generator state, so one extra draw anywhere changes
 * the later results. Seed overwrites the whole state, and the ranges take their bits from
 * NextBits.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
// splitmix64 seeds xoshiro256**: small, fast and identical everywhere.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because the span of two ints can exceed int. Range(-3, 4) has span 7, remainders 0
    // to 6 and results -3 to 3.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t(NextBits() % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result stays below 1.
float Random::Value() { return float(NextBits() >> 40) / float(1ull << 24); }

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 lets the quotient reach 1, and so max.
    return min + (max - min) * (float(NextBits() >> 40) / float((1ull << 24) - 1));
}

}  // namespace engine
