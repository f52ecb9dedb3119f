// Chapter C through the whole game, entered with the story state the rest of
// the game leaves behind: a fresh visit has its four pictures traced by the
// self-playing player's finger and tells its story into the bean game; back
// from a won game three friends speak, all wave and the narrator offers the
// next chapter; back from a game left early the way into it is told again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_C.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kStory = 8;
constexpr int kGame = 9;
constexpr int kNextChapter = 10;
constexpr int kIrisSound = 1147;
constexpr double kLongestTracingFrame = 0.1;

class ChapterCScenario : public ChapterScenarioFixture<Game::Scene_C> {
protected:
    ChapterCScenario() : ChapterScenarioFixture(kStory, "scene_c", &Game::SettingCon::set_storycstate) {}
};

TEST_P(ChapterCScenario, AFreshVisitHasItsFourPicturesTracedAndTellsItsStoryIntoTheBeanGame) {
    EnterChapter(StoryState::ReStart);
    Game::Scene_C& c = Scene();
    // The player's finger moves one dot a frame: at a frame a second a picture would outlast its patience.
    SetFrameSeconds(std::min(GetParam(), kLongestTracingFrame));
    const std::pair<int, const char*> pictures[] = {{4, "cpic3"}, {2, "cpic2"}, {3, "cpic4"}, {5, "cpic1"}};
    for (const auto& [key, picture] : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out).Play(automation::StoryDrawingPlayScript(key, picture)));
        std::fclose(out);
        EXPECT_EQ(c.SkeletonList.at(key).state, 1);
    }
    SetFrameSeconds(GetParam());
    EXPECT_EQ(c.drawoknums, 4);
    EXPECT_FALSE(c.Do_startcheck) << "the idle hint is done with the drawings";
    WaitForState(
        [&c](const Json&) {
            return std::all_of(c.showitem.begin(), c.showitem.end(),
                               [&c](int key) { return c.SkeletonList.at(key).obj()->activeSelf(); });
        },
        3);
    Ok("sounds");
    const auto heard = HeardUntilAsked(kGame, 80);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storycstate(), StoryState::ReStart);
    WaitForState([](const Json& s) { return s["NowSceneId"] == kGame; }, 20);
}

TEST_P(ChapterCScenario, BackFromAWonGameThreeFriendsSpeakAllWaveAndTheNarratorOffersTheNextChapter) {
    EnterChapter(StoryState::GameBack);
    EXPECT_EQ(Game::SettingCon::init()->storycstate(), StoryState::ShowAll) << "the next entry shows the finished scene";
    std::vector<int> voices;
    WaitForState(
        [&](const Json&) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds)
                if (play["table"] == "PlotSounds") voices.push_back(play["id"]);
            return IsActive(NextButton());
        },
        60);
    EXPECT_EQ(voices, (std::vector<int>{1067, 1068, 1069, 1070, 1160}));
    Game::Scene_C& c = Scene();
    EXPECT_TRUE(c.xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
    for (const auto& [key, record] : c.SkeletonList) EXPECT_EQ(record.ani->timeScale, 1) << "resumed: " << key;
    Ok("tap " + NextButton());
    EXPECT_EQ(Ok("state")["ChangeSceneId"], kNextChapter);
}

TEST_P(ChapterCScenario, BackFromAGameLeftEarlyTheWayIntoItIsToldAgain) {
    EnterChapter(StoryState::GameBack_Er);
    for (const auto& [key, record] : Scene().SkeletonList)
        EXPECT_EQ(record.obj()->activeSelf(), key != Game::Scene_C::kKulu) << key;
    const auto heard = HeardUntilAsked(kGame, 20);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1062, 1063, 1064, 1065}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storycstate(), StoryState::GameBack_Er);
}

std::string FrameName(const testing::TestParamInfo<double>& info) {
    return "FramesOf" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterCScenario, testing::Values(kFrame, 0.1, 1.0), FrameName);

}  // namespace
}  // namespace scenario_test
