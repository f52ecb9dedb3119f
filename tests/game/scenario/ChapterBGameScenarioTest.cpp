// Chapter B's arrow puzzle through the whole game and only the protocol:
// both puzzles planned from their maps, built with `arrow`, walked and won,
// the win screen tapped away after each, then chapter B's story asked for;
// and the HUD's home button inside the game leading back to the story's
// plot before the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/ArrowPuzzleQueries.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Bgame.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGame = 7;
constexpr int kStory = 6;

class ChapterBGameScenario : public ScenarioFixture {
protected:
    // From the start screen straight into the puzzle, as chapter B's plot
    // asks for it, at frames of `frameSeconds`.
    void EnterGame(double frameSeconds) {
        Launch();
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(frameSeconds);
        ReachStartButton();
        Game::GameEntry::set_ChangeSceneId(kGame);
        WaitForState([](const Json& s) { return s["NowSceneId"] == kGame && s["entity"] == "scene_bgame"; }, 20);
    }

    // Runs until puzzle `n` takes input on a fresh strip; its report.
    Json WaitForPuzzle(int n) {
        Json puzzle;
        WaitForState(
            [&](const Json&) {
                puzzle = Run("puzzle");
                return puzzle.value("ready", false) && !puzzle["walking"].get<bool>() && puzzle["puzzles"] == n &&
                       puzzle["program"] == Json(std::vector<int>(Game::Scene_Bgame::kSlotCount, 0));
            },
            20);
        return puzzle;
    }

    // The program the player would plan for the map shown.
    std::vector<int> Plan() {
        Game::Scene_Bgame* puzzle = automation::ArrowPuzzleQueries::Running(app_->framework());
        EXPECT_NE(puzzle, nullptr);
        std::optional<std::vector<int>> program = puzzle ? automation::ArrowPuzzleQueries::Solve(*puzzle) : std::nullopt;
        EXPECT_TRUE(program.has_value()) << "every map can be solved";
        return program.value_or(std::vector<int>{});
    }

    void Build(const std::vector<int>& program) {
        for (size_t i = 0; i < program.size(); ++i)
            Ok("arrow Sprite_award" + std::to_string(program[i]) + " " + std::to_string(i + 1));
        std::vector<int> strip(Game::Scene_Bgame::kSlotCount, 0);
        std::copy(program.begin(), program.end(), strip.begin());
        EXPECT_EQ(Ok("puzzle")["program"], Json(strip)) << "each arrow went into its slot";
    }

    bool WinScreenShown() { return HasForm(Ok("state"), "default", "StoryGameWinui"); }
};

class ChapterBGameWin : public ChapterBGameScenario, public testing::WithParamInterface<double> {};

TEST_P(ChapterBGameWin, BothPuzzlesArePlannedBuiltWalkedAndWonOnTwoMapsThenTheStoryIsAskedFor) {
    EnterGame(GetParam());
    int firstMap = -1;
    for (int n = 1; n <= Game::Scene_Bgame::kPuzzlesPerVisit; ++n) {
        SCOPED_TRACE(n);
        const Json puzzle = WaitForPuzzle(n);
        if (n == 1) firstMap = puzzle["map"];
        else EXPECT_NE(puzzle["map"], firstMap) << "the second puzzle is on another map";
        Build(Plan());
        Ok("tap scene#" + std::to_string(Game::Scene_Bgame::kStartBut));
        WaitForState([this](const Json&) { return WinScreenShown(); }, 30);
        EXPECT_EQ(Game::SettingCon::init()->storybstate(), Game::Constant::StoryState::GameBack);
        const Json walked = Ok("puzzle");
        const float dx = walked["walker"][0].get<float>() - walked["goal"][0].get<float>();
        const float dy = walked["walker"][1].get<float>() - walked["goal"][1].get<float>();
        EXPECT_LT(dx * dx + dy * dy, Game::Scene_Bgame::kSolvedDistance * Game::Scene_Bgame::kSolvedDistance);
        const std::string tapArea = "StoryGameWinui#" + std::to_string(int(Game::StoryGameWinuiCon::kClickCheck));
        WaitForState([&](const Json&) { return IsActive(tapArea); }, 10);
        Ok("tap " + tapArea);
        WaitForState([this](const Json&) { return !WinScreenShown(); }, 5);
    }
    WaitForState([](const Json& s) { return s["ChangeSceneId"] == kStory || s["NowSceneId"] == kStory; }, 5);
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterBGameWin, testing::Values(kFrame, 0.1, 1.0));

TEST_F(ChapterBGameScenario, TheHudsHomeButtonInsideTheGameStoresGameBackErAndAsksForTheStory) {
    EnterGame(kFrame);
    WaitForPuzzle(1);
    Ok("tap Storyui#" + std::to_string(int(Game::StoryuiCon::kToMainBut)));
    EXPECT_EQ(Game::SettingCon::init()->storybstate(), Game::Constant::StoryState::GameBack_Er);
    WaitForState([](const Json& s) { return s["ChangeSceneId"] == kStory || s["NowSceneId"] == kStory; }, 5);
}

}  // namespace
}  // namespace scenario_test
