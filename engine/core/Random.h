#pragma once
// The one source of randomness. Seeded once (the --seed option, tests), so a
// run can be repeated exactly; the mapping to ranges is our own so that it is
// the same with every standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // An int in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
    static uint64_t NextBits();
};

}  // namespace engine
