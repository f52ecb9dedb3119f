// Chapter E's shape doors through the whole game and only the protocol, at
// three frame lengths: in the first play one character carried to a door of
// another shape comes back, then every character is carried to its own door;
// in the second play one goes home by a tap on it and a tap on its door and
// the others are carried. The win screen is tapped away after each play,
// then chapter E's story is asked for.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Egame.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

using Game::Scene_Egame;

constexpr double kFrame = 1.0 / 60;
constexpr int kWrongDrop = 1114;

class ChapterEGameScenario : public ChapterScenarioFixture<Scene_Egame> {
protected:
    ChapterEGameScenario()
        : ChapterScenarioFixture(Game::Chapter::OfLetter('E')->game.sceneId, "scene_egame", &Game::SettingCon::set_storyestate) {}

    Json Doors() { return Ok("doors"); }
    void WaitUntilReady(int play) {
        WaitForState(
            [&](const Json&) {
                const Json d = Run("doors");
                return d.contains("ok") && d["plays"] == play && d["ready"] == true && d["home"] == 0;
            },
            20);
        Ok("step 0.6");  // the characters have grown
    }
    // Waits until the drop is judged and any door has closed behind the character.
    void Judged() {
        WaitForState([&](const Json&) { return Doors()["carrying"] == 0; }, 10);
    }
    int SoundsHeard(int id) {
        int n = 0;
        const Json heard = Ok("sounds");
        for (const Json& play : heard["sounds"]) n += play["table"] == "Sounds" && play["id"] == id;
        return n;
    }
    static int DoorOf(const Json& doors, int character) { return doors["characters"][character - 1]["door"]; }
    static std::string Address(int entry) { return "scene#" + std::to_string(entry); }

    void Carry(int character, int door) {
        Ok("carry " + std::to_string(character) + " " + std::to_string(door));
        Judged();
    }
    void TapWinScreenAway() {
        WaitForState([this](const Json& s) { return HasForm(s, "default", "StoryGameWinui"); }, 30);
        EXPECT_EQ(Game::SettingCon::init()->storyestate(), Game::Constant::StoryState::GameBack);
        const std::string tapArea = "StoryGameWinui#" + std::to_string(int(Game::StoryGameWinuiCon::kClickCheck));
        WaitForState([&](const Json&) { return IsActive(tapArea); }, 10);
        Ok("tap " + tapArea);
        WaitForState([](const Json& s) { return !HasForm(s, "default", "StoryGameWinui"); }, 5);
    }
};

TEST_P(ChapterEGameScenario, BothPlaysAreWonByCarryingAndTappingTheCharactersHomeThenTheStoryIsAskedFor) {
    EnterChapter(Game::Constant::StoryState::ReStart);
    WaitUntilReady(1);
    Json doors = Doors();
    const int wrong = DoorOf(doors, 1) % Scene_Egame::kPairs + 1;
    Ok("sounds");
    Carry(1, wrong);
    doors = Doors();
    EXPECT_EQ(doors["home"], 0);
    EXPECT_EQ(doors["characters"][0]["shown"], true) << "back in its place";
    EXPECT_EQ(SoundsHeard(kWrongDrop), 1);
    for (int c = 1; c <= Scene_Egame::kPairs; ++c) {
        SCOPED_TRACE(c);
        Carry(c, DoorOf(doors, c));
        EXPECT_EQ(Doors()["home"], c);
        EXPECT_EQ(Doors()["characters"][c - 1]["shown"], false) << "gone in through its door";
    }
    TapWinScreenAway();

    WaitUntilReady(2);
    doors = Doors();
    Ok("tap " + Address(Scene_Egame::kFirstCharacter));
    EXPECT_EQ(Doors()["carrying"], 1) << "a tap lifts the character";
    Ok("tap " + Address(Scene_Egame::kFirstDoor + DoorOf(doors, 1) - 1));
    Judged();
    EXPECT_EQ(Doors()["home"], 1) << "a tap on its door takes it home";
    for (int c = 2; c <= Scene_Egame::kPairs; ++c) Carry(c, DoorOf(doors, c));
    EXPECT_EQ(Doors()["home"], Scene_Egame::kPairs);
    TapWinScreenAway();
    WaitForState(
        [](const Json& s) {
            const int story = Game::Chapter::OfLetter('E')->story.sceneId;
            return s["ChangeSceneId"] == story || s["NowSceneId"] == story;
        },
        5);
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterEGameScenario, testing::Values(kFrame, 0.1, 1.0));

}  // namespace
}  // namespace scenario_test
