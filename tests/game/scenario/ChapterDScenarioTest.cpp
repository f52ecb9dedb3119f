// Chapter D through the whole game, entered with the story state the rest of
// the game leaves behind: a fresh visit has its four pictures traced by the
// self-playing player's finger and tells its story into the windmill game;
// back from a won game the food parade goes by, the friends cheer and the
// narrator offers the next chapter; back from a game left early the way into
// it is told again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "engine/core/Transform.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_D.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kStory = 10;
constexpr int kGame = 11;
constexpr int kNextChapter = 12;
constexpr int kIrisSound = 1147;
constexpr double kLongestTracingFrame = 0.1;

class ChapterDScenario : public ChapterScenarioFixture<Game::Scene_D> {
protected:
    ChapterDScenario() : ChapterScenarioFixture(kStory, "scene_d", &Game::SettingCon::set_storydstate) {}
};

TEST_P(ChapterDScenario, AFreshVisitHasItsFourPicturesTracedAndTellsItsStoryIntoTheWindmillGame) {
    EnterChapter(StoryState::ReStart);
    Game::Scene_D& d = Scene();
    // The player's finger moves one dot a frame: at a frame a second a picture would outlast its patience.
    SetFrameSeconds(std::min(GetParam(), kLongestTracingFrame));
    const std::pair<int, const char*> pictures[] = {{2, "dpic1"}, {4, "dpic3"}, {3, "dpic2"}, {5, "dpic4"}};
    for (const auto& [key, picture] : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out).Play(automation::StoryDrawingPlayScript(key, picture)));
        std::fclose(out);
        EXPECT_EQ(d.SkeletonList.at(key).state, 1);
    }
    SetFrameSeconds(GetParam());
    EXPECT_EQ(d.drawoknums, 4);
    EXPECT_FALSE(d.Do_startcheck) << "the idle hint is done with the drawings";
    EXPECT_FALSE(d.SkeletonList.at(Game::Scene_D::kChanging).obj()->activeSelf()) << "the bud has turned into the flower";
    for (int key : Game::Scene_D::kChain) EXPECT_TRUE(d.SkeletonList.at(key).obj()->activeSelf()) << key;
    Ok("sounds");
    const auto heard = HeardUntilAsked(kGame, 80);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1078, 1079, 1080, 1081, 1082, 1083, 1085}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storydstate(), StoryState::ReStart);
}

TEST_P(ChapterDScenario, BackFromAWonGameTheFoodParadeGoesByTheFriendsCheerAndTheNarratorOffersTheNextChapter) {
    EnterChapter(StoryState::GameBack);
    EXPECT_EQ(Game::SettingCon::init()->storydstate(), StoryState::ShowAll) << "the next entry shows the finished scene";
    Game::Scene_D& d = Scene();
    std::vector<int> voices;
    int paradeSeen = 0;
    WaitForState(
        [&](const Json&) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds)
                if (play["table"] == "PlotSounds") voices.push_back(play["id"]);
            if (d.list && d.list->activeInHierarchy())
                paradeSeen = std::max(paradeSeen, d.list->transform()->childCount());
            return IsActive(NextButton());
        },
        90);
    EXPECT_EQ(voices, (std::vector<int>{1090, 1091, 1092, 1093, 1094, 1095, 1096, 1161}));
    EXPECT_EQ(paradeSeen, Game::Scene_D::kFoodPictures) << "every food picture of the parade came";
    EXPECT_TRUE(d.xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
    for (const auto& [key, record] : d.SkeletonList) EXPECT_EQ(record.ani->timeScale, 1) << "resumed: " << key;
    Ok("tap " + NextButton());
    EXPECT_EQ(Ok("state")["ChangeSceneId"], kNextChapter);
}

TEST_P(ChapterDScenario, BackFromAGameLeftEarlyTheWayIntoItIsToldAgain) {
    EnterChapter(StoryState::GameBack_Er);
    for (const auto& [key, record] : Scene().SkeletonList)
        EXPECT_EQ(record.obj()->activeSelf(), key != Game::Scene_D::kChanging) << key;
    const auto heard = HeardUntilAsked(kGame, 20);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1085}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storydstate(), StoryState::GameBack_Er);
}

std::string FrameName(const testing::TestParamInfo<double>& info) {
    return "FramesOf" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterDScenario, testing::Values(kFrame, 0.1, 1.0), FrameName);

}  // namespace
}  // namespace scenario_test
