// The studio's logo stays 16.5 s of game time, whatever the frame length, then
// the start screen takes over and closes it.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ui/LogouiCon.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

class LogouiConTest : public ui_test::UIFormFixture, public ::testing::WithParamInterface<double> {};

TEST_P(LogouiConTest, TheLogoHandsOverToTheStartScreenAfterSixteenAndAHalfSeconds) {
    MarkSounds();
    BootToLogo();
    ASSERT_TRUE(StepUntil([this] { return Visible("Logoui"); }, 5));
    EXPECT_EQ(PlaysOf("Sounds", Game::LogouiCon::kLogoSoundId), 1);
    SetFrameSeconds(GetParam());
    const double shown = engine::Time::time();
    ASSERT_TRUE(StepUntil([this] { return procedure() == "ProcedureStart"; }, int(20 / GetParam())));
    const double waited = engine::Time::time() - shown;
    EXPECT_GE(waited, Game::LogouiCon::kShowSeconds - 1e-3);
    EXPECT_LE(waited, Game::LogouiCon::kShowSeconds + GetParam() + 1e-3);
    Step(2);
    EXPECT_FALSE(Visible("Logoui"));
    EXPECT_TRUE(Visible("Startui"));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, LogouiConTest, ::testing::Values(1.0 / 60, 0.1, 1.0));

}  // namespace
