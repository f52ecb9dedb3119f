/*
 * Checks that the game speed setting drives the engine's time scale and, through it, the scaled
 * frame time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using BaseSettingsTest = framework_test::FrameworkFixture;

TEST_F(BaseSettingsTest, GameSpeedDrivesTheEngineTimeScale) {
    struct Case {
        float speed;
        float expected;
    };
    // A speed of -1 is clamped to 0 with a warning. The last case returns the engine-wide scale to
    // 1.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{0.5f, 0.5f}, Case{-1, 0}, Case{1, 1}}) {
        fw().base().set_gameSpeed(c.speed);
        EXPECT_EQ(fw().base().gameSpeed(), c.expected);
        EXPECT_EQ(engine::Time::timeScale(), c.expected);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Game speed -1 is below 0"));
}

TEST_F(BaseSettingsTest, ScaledFrameTimeFollowsTheGameSpeed) {
    fw().base().set_gameSpeed(0.5f);
    engine().Step();
    // Half speed halves the scaled frame time, while the unscaled one stays at 1/60 s.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60);
}

}  // namespace
