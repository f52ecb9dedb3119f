// The frame-time report: percentiles by scene, logic and rendering apart.
#include <gtest/gtest.h>

#include "engine/render/FrameTimes.h"

namespace engine {
namespace {

TEST(FrameTimes, EachSceneHasItsMiddleItsNinetyNinthPercentileAndItsLongestFrame) {
    FrameTimes times;
    // Times go in as seconds and come out as milliseconds; work is logic plus rendering, here 1 +
    // 2 = 3.
    times.Add("logo", 0.001, 0.002);
    // The longest frames go in first, so the percentiles cannot lean on arrival order.
    for (int ms = 100; ms >= 1; --ms) times.Add("start", ms * 0.0001, ms * 0.0009);  // work = ms
    const auto scenes = times.Scenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].name, "logo") << "in the order first seen";
    EXPECT_EQ(scenes[0].frames, 1);
    EXPECT_DOUBLE_EQ(scenes[0].work.p99, 3);
    const FrameTimes::Scene& start = scenes[1];
    EXPECT_EQ(start.frames, 100);
    // Of the values 1 to 100 the middle one reported is 50, an actual frame and not the average
    // 50.5.
    EXPECT_NEAR(start.work.p50, 50, 1e-9);
    EXPECT_NEAR(start.work.p99, 99, 1e-9);
    EXPECT_NEAR(start.work.max, 100, 1e-9);
    EXPECT_NEAR(start.logic.max, 10, 1e-9);
    EXPECT_NEAR(start.render.p50, 45, 1e-9);
    EXPECT_NE(times.Table().find("start"), std::string::npos);
}

}  // namespace
}  // namespace engine
