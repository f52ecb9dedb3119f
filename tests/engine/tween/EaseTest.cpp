/*
 * Pins easing curves to known values. One parametrised test runs each listed curve through t = 0,
 * 0.5 and 1; two plain tests then probe the in-out curves at their quarters and scan the back
 * curves for their extremes. The plain tests share just the suite's name with the fixture, so they
 * run once and take no parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct EaseAtHalf {
    Ease ease;
    float half;  // value at t = 0.5
};

class EaseShape : public ::testing::TestWithParam<EaseAtHalf> {};

TEST_P(EaseShape, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const auto [ease, half] = GetParam();
    EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6);
    EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6);
    EXPECT_NEAR(EvaluateEase(ease, 0.5f), half, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Standard, EaseShape,
    ::testing::Values(EaseAtHalf{Ease::Linear, 0.5f}, EaseAtHalf{Ease::InSine, 0.2928932f},
                      EaseAtHalf{Ease::OutSine, 0.7071068f}, EaseAtHalf{Ease::InOutSine, 0.5f},
                      EaseAtHalf{Ease::InQuad, 0.25f}, EaseAtHalf{Ease::OutQuad, 0.75f},
                      EaseAtHalf{Ease::InOutQuad, 0.5f}, EaseAtHalf{Ease::InCubic, 0.125f},
                      EaseAtHalf{Ease::OutCubic, 0.875f}, EaseAtHalf{Ease::InOutCubic, 0.5f},
                      EaseAtHalf{Ease::InExpo, 0.03125f}, EaseAtHalf{Ease::OutExpo, 0.96875f},
                      EaseAtHalf{Ease::InOutExpo, 0.5f}, EaseAtHalf{Ease::InBack, -0.0876975f},
                      EaseAtHalf{Ease::OutBack, 1.0876975f}, EaseAtHalf{Ease::InOutBack, 0.5f},
                      EaseAtHalf{Ease::InElastic, -0.015625f}, EaseAtHalf{Ease::OutElastic, 1.015625f},
                      EaseAtHalf{Ease::InOutElastic, 0.5f}, EaseAtHalf{Ease::InBounce, 0.234375f},
                      EaseAtHalf{Ease::OutBounce, 0.765625f}, EaseAtHalf{Ease::InOutBounce, 0.5f}));

// An in-out ease is its in curve at half size followed by its out curve at half size. InQuad gives
// 0.25 at its middle, so InOutQuad gives 0.125 at t = 0.25; OutCubic gives 0.875 there, so
// InOutCubic gives 0.5 + 0.875 / 2 = 0.9375 at t = 0.75.
TEST(EaseShape, QuarterPointsOfTheInOutEasesMatchTheirHalves) {
    EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, 0.75f), 0.875f, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::InOutExpo, 0.25f), 0.015625f, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6);
}

// Back eases dip about 10 % below the start (in) or above the end (out).
TEST(EaseShape, BackEasesOvershootByAboutTenPercent) {
    float lowest = 1, highest = 0;
    // Steps of 0.001 are fine enough because a curve is flat around its extreme, so the nearest
    // sample misses it by far less than the 5e-4 allowed below.
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1003f, 5e-4);
    EXPECT_NEAR(highest, 1.1003f, 5e-4);
}

}  // namespace
