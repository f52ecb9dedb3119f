// Chapter C's bean game through the whole game and only the protocol: both
// plays shaken through with `shake` at three frame lengths, each won within
// five shakes, the win screen tapped away after each, then chapter C's story
// asked for; and a quick side-to-side drag over the container shaking where
// a single slow stroke does not.
#include <gtest/gtest.h>

#include <string>

#include "app/automation/GameQueries.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/entity/Entity.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Cgame.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

using Game::Scene_Cgame;

constexpr double kFrame = 1.0 / 60;
// Upper bound for the loop in ShakeThrough as well as the expected maximum, tied to the game's own
// constant so that both move with it.
constexpr int kMostShakes = Scene_Cgame::kFirstForcingShake + 2;

class ChapterCGameScenario : public ScenarioFixture {
protected:
    void EnterGame(double frameSeconds) {
        Launch();
        // The cast is unchecked, so the app must be running on the headless backend. Setting the
        // length here makes the way to the start button run at it too.
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(frameSeconds);
        ReachStartButton();
        Game::GameEntry::set_ChangeSceneId(Scene_Cgame::kSceneId);
        WaitForState(
            [](const Json& s) { return s["NowSceneId"] == Scene_Cgame::kSceneId && s["entity"] == "scene_cgame"; }, 20);
    }

    // Looked up afresh on each call, and null while no entity is shown or the shown one lacks this
    // component, so waits test it before use. Sharing the namespace's name is harmless: lookup
    // before :: ignores functions.
    Scene_Cgame* Game() {
        framework::Entity* scene = automation::GameQueries::ShownSceneEntity(app_->framework());
        return scene ? scene->gameObject()->GetComponent<Scene_Cgame>() : nullptr;
    }

    // Shakes until the play is complete; the shakes it took.
    int ShakeThrough() {
        int shakes = 0;
        // The bound ends the loop even if the play never completes; the caller's check of OkState
        // then fails.
        while (!Game()->OkState && shakes < kMostShakes) {
            const int before = Game()->Do_nums;
            Ok("shake");
            ++shakes;
            // A shake counts as finished once Do_nums has passed its earlier value and DoActstate
            // is clear: from 2, the wait is for 3. OkState alone also ends it, as no further shake
            // is needed then.
            WaitForState([&](const Json&) { return Game()->OkState || (Game()->Do_nums > before && !Game()->DoActstate); }, 10);
        }
        return shakes;
    }

    bool WinScreenShown() { return HasForm(Ok("state"), "default", "StoryGameWinui"); }

    // "X,Y" on the screen of a point in the bean parent's space.
    std::string OverBeans(float x, float y) {
        engine::Camera* camera = Game::GameEntry::init()->mainCamera();
        // Going through the parent's transform and the camera keeps the drag points right if
        // either is moved.
        const engine::Vector3 world = Game()->beanParent->transform()->TransformPoint({x, y, 0});
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return std::to_string(screen.x) + "," + std::to_string(screen.y);
    }
};

class ChapterCGameWin : public ChapterCGameScenario, public testing::WithParamInterface<double> {};

TEST_P(ChapterCGameWin, BothPlaysAreShakenThroughAndWonThenTheStoryIsAskedFor) {
    EnterGame(GetParam());
    for (int play = 1; play <= Scene_Cgame::kPlaysPerVisit; ++play) {
        SCOPED_TRACE(play);
        // Matching gamenums keeps the second round from starting on the first play's leftover
        // state.
        WaitForState([&](const Json&) { return Game() && Game()->gamenums == play && Game()->Can_wave(); }, 40);
        EXPECT_LE(ShakeThrough(), kMostShakes);
        EXPECT_TRUE(Game()->OkState) << "five shakes at most complete a play";
        WaitForState([this](const Json&) { return WinScreenShown(); }, 30);
        EXPECT_EQ(Game::SettingCon::init()->storycstate(), Game::Constant::StoryState::GameBack);
        const std::string tapArea = "StoryGameWinui#" + std::to_string(int(Game::StoryGameWinuiCon::kClickCheck));
        WaitForState([&](const Json&) { return IsActive(tapArea); }, 10);
        Ok("tap " + tapArea);
        // Without this wait the next round could take the old win screen for its own.
        WaitForState([this](const Json&) { return !WinScreenShown(); }, 5);
    }
    WaitForState(
        [](const Json& s) { return s["ChangeSceneId"] == Scene_Cgame::kStorySceneId || s["NowSceneId"] == Scene_Cgame::kStorySceneId; },
        5);
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterCGameWin, testing::Values(kFrame, 0.1, 1.0));

TEST_F(ChapterCGameScenario, AQuickSideToSideDragOverTheContainerShakesAndOneStrokeDoesNot) {
    EnterGame(kFrame);
    WaitForState([&](const Json&) { return Game() && Game()->Can_wave(); }, 40);
    const std::string left = OverBeans(-1.2f, -2), right = OverBeans(1.2f, -2);
    Ok("drag " + left + " " + right + " 0.5");
    // Leaves time for a wrongly counted shake to show up before the zero is checked.
    Ok("step 1.5");
    EXPECT_EQ(Game()->Do_nums, 0) << "one stroke is a swipe, not a shake";
    // Four points give three strokes with two reversals, which must count as exactly one shake.
    Ok("drag " + left + " " + right + " " + left + " " + right + " 0.6");
    WaitForState([&](const Json&) { return Game()->Do_nums == 1 && !Game()->DoActstate; }, 5);
}

}  // namespace
}  // namespace scenario_test
