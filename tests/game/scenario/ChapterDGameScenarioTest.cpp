// Chapter D's windmill game through the whole game and only the protocol:
// both plays counted through, each windmill blown at with `mic` (or, with
// the microphone refused, turned with the tap button), read back with
// `windmills`, the win screen tapped away after each, then chapter D's story
// asked for; at three frame lengths.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Dgame.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

using Game::Scene_Dgame;

constexpr double kFrame = 1.0 / 60;

struct Run {
    double frameSeconds;
    bool microphone;  // false: the player refuses it and taps the button
};

class ChapterDGameScenario : public ScenarioFixture, public testing::WithParamInterface<Run> {
protected:
    void EnterGame() {
        Launch();
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(GetParam().frameSeconds);
        ReachStartButton();
        if (!GetParam().microphone) Ok("permission microphone deny");
        Game::GameEntry::set_ChangeSceneId(Scene_Dgame::kSceneId);
        WaitForState([](const Json& s) { return s["NowSceneId"] == Scene_Dgame::kSceneId && s["entity"] == "scene_dgame"; }, 20);
    }

    Json Windmills() { return Ok("windmills"); }

    // Each windmill of the play in turn, by voice or by the button.
    void TurnAll(int play) {
        WaitForState([&](const Json&) {
            const Json w = Windmills();
            return w["plays"] == play && w["ready"] == true;
        }, 30);
        const int windmills = Windmills()["windmills"];
        EXPECT_GE(windmills, 2);
        EXPECT_LE(windmills, 4);
        EXPECT_EQ(Windmills()["microphone"], GetParam().microphone);
        for (int n = 1; n <= windmills; ++n) {
            SCOPED_TRACE(n);
            WaitForState([&](const Json&) {
                const Json w = Windmills();
                return w["spun"] == n - 1 && w["spinning"] == false &&
                       (GetParam().microphone ? w["listening"] == true : w["tapButton"] == true);
            }, 10);
            Ok(GetParam().microphone ? "mic 0.8 1" : "tap scene#" + std::to_string(int(Scene_Dgame::kTapBut)));
            WaitForState([&](const Json&) { return Windmills()["spun"] == n; }, 5);
        }
        EXPECT_EQ(Windmills()["tapButton"], !GetParam().microphone) << "a quiet room with a microphone needs no button";
    }
};

TEST_P(ChapterDGameScenario, BothPlaysAreTurnedThroughAndWonThenTheStoryIsAskedFor) {
    EnterGame();
    int lastCount = 0;
    for (int play = 1; play <= Scene_Dgame::kPlaysPerVisit; ++play) {
        SCOPED_TRACE(play);
        TurnAll(play);
        EXPECT_NE(Windmills()["windmills"], lastCount) << "each play another count";
        lastCount = Windmills()["windmills"];
        WaitForState([this](const Json& s) { return HasForm(s, "default", "StoryGameWinui"); }, 15);
        EXPECT_EQ(Windmills()["left"], 0);
        EXPECT_EQ(Game::SettingCon::init()->storydstate(), Game::Constant::StoryState::GameBack);
        const std::string tapArea = "StoryGameWinui#" + std::to_string(int(Game::StoryGameWinuiCon::kClickCheck));
        WaitForState([&](const Json&) { return IsActive(tapArea); }, 10);
        Ok("tap " + tapArea);
        WaitForState([this](const Json& s) { return !HasForm(s, "default", "StoryGameWinui"); }, 5);
    }
    WaitForState(
        [](const Json& s) { return s["ChangeSceneId"] == Scene_Dgame::kStorySceneId || s["NowSceneId"] == Scene_Dgame::kStorySceneId; },
        5);
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterDGameScenario,
                         testing::Values(Run{kFrame, true}, Run{0.1, false}, Run{1.0, true}));

}  // namespace
}  // namespace scenario_test
