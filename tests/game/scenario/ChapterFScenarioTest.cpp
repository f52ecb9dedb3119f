// Chapter F through the whole game, entered with the story state the rest of
// the game leaves behind: a fresh visit has its four pictures traced by the
// self-playing player's finger and tells its story into the fruit game; back
// from a won game the narrator closes the chapter at once, and its next
// button leads back to chapter A, which takes the way to its photo booth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_F.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kStory = 14;
constexpr int kGame = 15;
constexpr int kChapterA = 4;
constexpr int kIrisSound = 1147;
constexpr int kDrawnSound = 1059;
constexpr double kLongestTracingFrame = 0.1;

class ChapterFScenario : public ChapterScenarioFixture<Game::Scene_F> {
protected:
    ChapterFScenario() : ChapterScenarioFixture(kStory, "scene_f", &Game::SettingCon::set_storyfstate) {}
};

TEST_P(ChapterFScenario, AFreshVisitHasItsFourPicturesTracedAndTellsItsStoryIntoTheFruitGame) {
    EnterChapter(StoryState::ReStart);
    Game::Scene_F& f = Scene();
    // The player's finger moves one dot a frame: at a frame a second a picture would outlast its patience.
    SetFrameSeconds(std::min(GetParam(), kLongestTracingFrame));
    Ok("sounds");
    const std::pair<int, const char*> pictures[] = {{4, "fpic3"}, {3, "fpic2"}, {2, "fpic1"}, {5, "fpic4"}};
    for (const auto& [key, picture] : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out)
                        .Play(automation::StoryDrawingPlayScript(key, picture, Game::Scene_F::kKeyOffset)));
        std::fclose(out);
        EXPECT_EQ(f.SkeletonList.at(key).state, 1);
    }
    SetFrameSeconds(GetParam());
    EXPECT_EQ(f.drawoknums, 4);
    EXPECT_FALSE(f.Do_startcheck) << "the idle hint is done with the drawings";
    for (int key : f.drawovershow) EXPECT_TRUE(f.SkeletonList.at(key).obj()->activeSelf()) << key;
    const auto heard = HeardUntilAsked(kGame, 80);
    const std::vector<int> voices = Voices(heard);
    EXPECT_EQ(std::vector<int>(std::find(voices.begin(), voices.end(), 1145), voices.end()),
              (std::vector<int>{1145, 1146, 1147, 1148, 1149}));
    EXPECT_GE(Count(heard, "Sounds", kDrawnSound), 1) << "the last drawing's chime sounds again";
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storyfstate(), StoryState::ReStart);
    WaitForState([](const Json& s) { return s["NowSceneId"] == kGame; }, 20);
}

TEST_P(ChapterFScenario, BackFromAWonGameTheNarratorClosesAndTheNextButtonLeadsBackToChapterA) {
    EnterChapter(StoryState::GameBack);
    EXPECT_EQ(Game::SettingCon::init()->storyfstate(), StoryState::ShowAll) << "the next entry shows the finished scene";
    Game::Scene_F& f = Scene();
    for (const auto& [key, record] : f.SkeletonList) EXPECT_TRUE(record.obj()->activeSelf()) << key;
    std::vector<int> voices;
    WaitForState(
        [&](const Json&) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds)
                if (play["table"] == "PlotSounds") voices.push_back(play["id"]);
            return IsActive(NextButton());
        },
        20);
    EXPECT_EQ(voices, (std::vector<int>{1163})) << "no plot, only the narrator's closing line";
    EXPECT_TRUE(f.xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
    Ok("tap " + NextButton());
    const Json asked = Ok("state");
    EXPECT_EQ(asked["ChangeSceneId"], kChapterA);
    EXPECT_EQ(asked["settings"]["storyFtoAstate"], 1);
    EXPECT_EQ(asked["settings"]["storyfstate"], StoryState::ReStart);
    WaitForState([](const Json& s) { return s["NowSceneId"] == kChapterA && s["forms"]["loading"].empty(); }, 20);
    EXPECT_EQ(Ok("state")["settings"]["storyFtoAstate"], 0) << "chapter A takes the flag on its way to the booth";
    HeardUntilAsked(kChapterA + 1, 20);
}

std::string FrameName(const testing::TestParamInfo<double>& info) {
    return "FramesOf" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterFScenario, testing::Values(kFrame, 0.1, 1.0), FrameName);

}  // namespace
}  // namespace scenario_test
