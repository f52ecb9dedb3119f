// The one source of randomness: repeatable per seed and inside its bounds.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/Random.h"

using namespace engine;

namespace {

// Draws from the shared static generator after seeding it, and checks that a seed fixes the whole
// mix of draws, that integer ranges leave out their top and that floats keep to their bounds and
// spread out. Each test seeds before it draws, because the generator keeps its state between calls
// and the results would otherwise depend on earlier draws.
std::vector<double> Draws(uint64_t seed) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(Random, TheSameSeedRepeatsTheSameDrawsAndAnotherSeedDoesNot) {
    EXPECT_EQ(Draws(7), Draws(7));
    EXPECT_NE(Draws(7), Draws(8));
    EXPECT_NE(Draws(0), Draws(1));
}

TEST(Random, IntegerRangesExcludeTheirTopAndCoverTheRest) {
    struct Case {
        int min, max;
    };
    Random::Seed(42);
    for (auto c : std::vector<Case>{{0, 10}, {-5, 5}, {7, 8}, {-3, -1}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The asserts above hold each draw inside the bounds, so a full count means no value was
        // missed: -3 to -1 must give exactly -3 and -2.
        EXPECT_EQ(int(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(10, 3), 10);
    for (int i = 0; i < 100; ++i) {
        // This range is 2^32 - 1 wide, more than an int can hold, so its width cannot be computed
        // in int.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatsStayInsideTheirRangeAndSpreadOverIt) {
    Random::Seed(3);
    std::set<int> tenths;
    double sum = 0;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        tenths.insert(int(v * 10));
        sum += v;
        const float r = Random::Range(-2.5f, 0.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.5f);
    }
    EXPECT_EQ(tenths.size(), 10u);
    EXPECT_NEAR(sum / n, 0.5, 0.03);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
