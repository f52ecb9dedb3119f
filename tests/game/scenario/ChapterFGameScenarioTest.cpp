// Chapter F's fruit game through the whole game and only the protocol, at
// three frame lengths: in the first play the right chute's first piece is
// tapped early, bounces on and falls away while every other piece is tapped
// at its mark; in the second every piece is, two at once when two are near
// their marks together. The win screen is tapped away after each play;
// chapter F's story state is GameBack only after the second, and its story
// is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Fgame.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

using Game::Scene_Fgame;

constexpr double kFrame = 1.0 / 60;
constexpr int kMissedTap = 1134, kFallen = 1135;
// The ten launches take about 25 s and the last piece's mark 3 s more.
constexpr double kTappingSeconds = 40;

class ChapterFGameScenario : public ChapterScenarioFixture<Scene_Fgame> {
protected:
    ChapterFGameScenario()
        : ChapterScenarioFixture(Game::Chapter::OfLetter('F')->game.sceneId, "scene_fgame", &Game::SettingCon::set_storyfstate) {}

    Json Fruit() { return Ok("fruit"); }
    void WaitUntilLaunching(int play) {
        WaitForState(
            [&](const Json&) {
                const Json f = Run("fruit");
                return f.contains("ok") && f["plays"] == play && f["launching"] == true;
            },
            30);
    }
    static std::string PointOf(const Json& piece) {
        return std::to_string(piece["screen"][0].get<double>()) + "," + std::to_string(piece["screen"][1].get<double>());
    }
    static bool IsFirstOnTheRight(const Json& piece) { return piece["lane"] == 2 && piece["index"] == 0; }

    // Taps every piece of the play as it comes near its mark, those near at
    // once with one finger each; with `missOne`, the right chute's first
    // piece is tapped as soon as it shows and then left alone.
    void TapThePlay(bool missOne) {
        bool missed = false;
        const double end = engine::Time::time() + kTappingSeconds;
        for (Json f = Fruit(); engine::Time::time() < end; f = Fruit()) {
            std::string tap = "tap";
            int fingers = 0;
            for (const Json& piece : f["pieces"]) {
                if (piece["tip"] == true || piece["screen"].is_null()) continue;
                if (missOne && IsFirstOnTheRight(piece)) {
                    if (missed) continue;
                    EXPECT_GT(piece["mark"].get<double>(), Scene_Fgame::kPerfectDistance);
                    missed = true;
                } else if (piece["mark"].get<double>() >= Scene_Fgame::kPerfectDistance) {
                    continue;
                }
                tap += " " + PointOf(piece);
                ++fingers;
            }
            if (fingers > 0) {
                Ok(tap);
            } else {
                Ok("frames 1");
            }
            if (f["launched"] == Scene_Fgame::kItemsPerPlay && f["launching"] == false && f["pieces"].empty()) break;
        }
        EXPECT_TRUE(!missOne || missed);
    }
    static int Count(const Json& heard, int id) {
        int n = 0;
        for (const Json& play : heard["sounds"]) n += play["table"] == "Sounds" && play["id"] == id;
        return n;
    }
    void TapWinScreenAway() {
        WaitForState([this](const Json& s) { return HasForm(s, "default", "StoryGameWinui"); }, 30);
        EXPECT_NE(Game::SettingCon::init()->storyfstate(), Game::Constant::StoryState::GameBack)
            << "recorded only once the second play's win screen has closed";
        const std::string tapArea = "StoryGameWinui#" + std::to_string(int(Game::StoryGameWinuiCon::kClickCheck));
        WaitForState([&](const Json&) { return IsActive(tapArea); }, 10);
        Ok("tap " + tapArea);
        WaitForState([](const Json& s) { return !HasForm(s, "default", "StoryGameWinui"); }, 5);
    }
};

TEST_P(ChapterFGameScenario, BothPlaysAreWonByTappingTheFruitAtTheMarksThenTheStoryIsAskedFor) {
    EnterChapter(Game::Constant::StoryState::ReStart);
    WaitUntilLaunching(1);
    Ok("sounds");
    TapThePlay(true);
    EXPECT_EQ(Fruit()["perfect"], Scene_Fgame::kItemsPerPlay - 1) << "all but the one tapped early";
    Json heard = Ok("sounds");
    EXPECT_EQ(Count(heard, kMissedTap), 1);
    EXPECT_EQ(Count(heard, kFallen), 1) << "the piece tapped early fell away";
    TapWinScreenAway();

    WaitUntilLaunching(2);
    Ok("sounds");
    TapThePlay(false);
    EXPECT_EQ(Fruit()["perfect"], Scene_Fgame::kItemsPerPlay);
    heard = Ok("sounds");
    EXPECT_EQ(Count(heard, kMissedTap), 0);
    EXPECT_EQ(Count(heard, kFallen), 0) << "nothing fell away";
    TapWinScreenAway();
    WaitForState(
        [](const Json& s) {
            const int story = Game::Chapter::OfLetter('F')->story.sceneId;
            return s["ChangeSceneId"] == story || s["NowSceneId"] == story;
        },
        5);
    EXPECT_EQ(Game::SettingCon::init()->storyfstate(), Game::Constant::StoryState::GameBack);
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterFGameScenario, testing::Values(kFrame, 0.1, 1.0));

}  // namespace
}  // namespace scenario_test
