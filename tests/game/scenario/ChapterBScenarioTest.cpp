// Chapter B through the whole game, entered with the story state the rest of
// the game leaves behind: a fresh visit has its four pictures traced by the
// self-playing player's finger and tells its story into the arrow puzzle;
// back from a won puzzle the friends celebrate and the narrator offers the
// next chapter; back from a puzzle left early the way into it is told again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_B.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kStory = 6;
constexpr int kGame = 7;
constexpr int kNextChapter = 8;
constexpr int kIrisSound = 1147;
constexpr double kLongestTracingFrame = 0.1;

class ChapterBScenario : public ChapterScenarioFixture<Game::Scene_B> {
protected:
    ChapterBScenario() : ChapterScenarioFixture(kStory, "scene_b", &Game::SettingCon::set_storybstate) {}
};

TEST_P(ChapterBScenario, AFreshVisitHasItsFourPicturesTracedAndTellsItsStoryIntoThePuzzle) {
    EnterChapter(StoryState::ReStart);
    Game::Scene_B& b = Scene();
    // The player's finger moves one dot a frame: at a frame a second a picture would outlast its patience.
    SetFrameSeconds(std::min(GetParam(), kLongestTracingFrame));
    const std::pair<int, const char*> pictures[] = {{4, "bpic1"}, {2, "bpic2"}, {3, "bpic3"}, {5, "bpic4"}};
    for (const auto& [key, picture] : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out).Play(automation::StoryDrawingPlayScript(key, picture)));
        std::fclose(out);
        EXPECT_EQ(b.SkeletonList.at(key).state, 1);
    }
    SetFrameSeconds(GetParam());
    EXPECT_EQ(b.drawoknums, 4);
    EXPECT_FALSE(b.Do_startcheck) << "the idle hint is done with the drawings";
    Ok("sounds");
    const auto heard = HeardUntilAsked(kGame, 80);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1036, 1037, 1038, 1039, 1040, 1041}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    for (int key : b.showitem) EXPECT_TRUE(b.SkeletonList.at(key).obj()->activeSelf()) << key;
    EXPECT_EQ(Game::SettingCon::init()->storybstate(), StoryState::ReStart);
    WaitForState([](const Json& s) { return s["NowSceneId"] == kGame; }, 20);
}

TEST_P(ChapterBScenario, BackFromAWonPuzzleTheFriendsCelebrateAndTheNarratorOffersTheNextChapter) {
    EnterChapter(StoryState::GameBack);
    EXPECT_EQ(Game::SettingCon::init()->storybstate(), StoryState::ShowAll) << "the next entry shows the finished scene";
    std::vector<int> voices;
    WaitForState(
        [&](const Json&) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds)
                if (play["table"] == "PlotSounds") voices.push_back(play["id"]);
            return IsActive(NextButton());
        },
        60);
    EXPECT_EQ(voices, (std::vector<int>{1044, 1045, 1046, 1047, 1048, 1159}));
    Game::Scene_B& b = Scene();
    EXPECT_TRUE(b.xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
    EXPECT_FALSE(b.kuang->activeSelf());
    for (const auto& [key, record] : b.SkeletonList) EXPECT_EQ(record.ani->timeScale, 1) << "resumed: " << key;
    Ok("tap " + NextButton());
    EXPECT_EQ(Ok("state")["ChangeSceneId"], kNextChapter);
}

TEST_P(ChapterBScenario, BackFromAPuzzleLeftEarlyTheWayIntoItIsToldAgain) {
    EnterChapter(StoryState::GameBack_Er);
    for (const auto& [key, record] : Scene().SkeletonList) EXPECT_TRUE(record.obj()->activeSelf()) << key;
    const auto heard = HeardUntilAsked(kGame, 20);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1041}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storybstate(), StoryState::GameBack_Er);
}

std::string FrameName(const testing::TestParamInfo<double>& info) {
    return "FramesOf" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterBScenario, testing::Values(kFrame, 0.1, 1.0), FrameName);

}  // namespace
}  // namespace scenario_test
