// Chapter E through the whole game, entered with the story state the rest of
// the game leaves behind: a fresh visit has its four pictures traced by the
// self-playing player's finger and tells its story, with the animated picture
// shown twice, into the shape doors; back from a won game the friends and the
// trip's photos lead to the narrator and the next chapter; back from a game
// left early the way into it is told again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_E.h"
#include "tests/game/scenario/ChapterScenarioFixture.h"

namespace scenario_test {
namespace {

namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kStory = 12;
constexpr int kGame = 13;
constexpr int kNextChapter = 14;
constexpr int kIrisSound = 1147;
constexpr double kLongestTracingFrame = 0.1;

class ChapterEScenario : public ChapterScenarioFixture<Game::Scene_E> {
protected:
    ChapterEScenario() : ChapterScenarioFixture(kStory, "scene_e", &Game::SettingCon::set_storyestate) {}

    // The animations the animated picture shows, each once, in order, while it is on stage.
    static void NoteShown(engine::SkeletonAnimation* picture, std::vector<std::string>& seen) {
        if (!picture || !picture->gameObject()->activeInHierarchy()) return;
        engine::TrackEntry* entry = picture->state()->GetCurrent(0);
        if (entry && (seen.empty() || seen.back() != entry->animation()->name)) seen.push_back(entry->animation()->name);
    }
};

TEST_P(ChapterEScenario, AFreshVisitHasItsFourPicturesTracedAndTellsItsStoryIntoTheShapeDoors) {
    EnterChapter(StoryState::ReStart);
    Game::Scene_E& e = Scene();
    // The player's finger moves one dot a frame: at a frame a second a picture would outlast its patience.
    SetFrameSeconds(std::min(GetParam(), kLongestTracingFrame));
    const std::pair<int, const char*> pictures[] = {{2, "epic1"}, {3, "epic2"}, {5, "epic4"}, {4, "epic3"}};
    for (const auto& [key, picture] : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out).Play(automation::StoryDrawingPlayScript(key, picture)));
        std::fclose(out);
        EXPECT_EQ(e.SkeletonList.at(key).state, 1);
    }
    SetFrameSeconds(GetParam());
    EXPECT_EQ(e.drawoknums, 4);
    EXPECT_FALSE(e.Do_startcheck) << "the idle hint is done with the drawings";
    for (int key : e.drawovershow) EXPECT_TRUE(e.SkeletonList.at(key).obj()->activeSelf()) << key;
    Ok("sounds");
    Heard heard;
    std::vector<std::string> pictureShows;
    // The scene goes once the shape doors are asked for: hold what is watched by weak references.
    const engine::WeakRef<engine::SkeletonAnimation> picture = e.plot1;
    WaitForState(
        [&](const Json& s) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds) heard.emplace_back(play["table"], play["id"]);
            NoteShown(picture.get(), pictureShows);
            return s["ChangeSceneId"] == kGame;
        },
        80);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1104, 1105, 1106, 1107, 1108, 1109, 1120, 1121}));
    EXPECT_EQ(pictureShows, (std::vector<std::string>{"02jing", "06jing"}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storyestate(), StoryState::ReStart);
    WaitForState([](const Json& s) { return s["NowSceneId"] == kGame; }, 20);
}

TEST_P(ChapterEScenario, BackFromAWonGameTheTripsPhotosLeadToTheNarratorAndTheNextChapter) {
    EnterChapter(StoryState::GameBack);
    EXPECT_EQ(Game::SettingCon::init()->storyestate(), StoryState::ShowAll) << "the next entry shows the finished scene";
    Game::Scene_E& e = Scene();
    const engine::WeakRef<engine::GameObject> photos[] = {e.p009_1, e.p009_2, e.p009_3};
    std::vector<int> voices;
    std::vector<int> photosSeen;
    WaitForState(
        [&](const Json&) {
            const Json sounds = Ok("sounds")["sounds"];
            for (const Json& play : sounds)
                if (play["table"] == "PlotSounds") voices.push_back(play["id"]);
            for (int photo = 1; photo <= 3; ++photo) {
                const engine::GameObject* p = photos[photo - 1].get();
                if (p && p->activeSelf() && std::find(photosSeen.begin(), photosSeen.end(), photo) == photosSeen.end())
                    photosSeen.push_back(photo);
            }
            return IsActive(NextButton());
        },
        60);
    EXPECT_EQ(voices, (std::vector<int>{1134, 1135, 1136, 1137, 1162}));
    EXPECT_EQ(photosSeen, (std::vector<int>{1, 2, 3}));
    for (const auto& p : photos) EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(e.xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
    for (const auto& [key, record] : e.SkeletonList) EXPECT_EQ(record.ani->timeScale, 1) << "resumed: " << key;
    Ok("tap " + NextButton());
    EXPECT_EQ(Ok("state")["ChangeSceneId"], kNextChapter);
}

TEST_P(ChapterEScenario, BackFromAGameLeftEarlyTheWayIntoItIsToldAgain) {
    EnterChapter(StoryState::GameBack_Er);
    for (const auto& [key, record] : Scene().SkeletonList) EXPECT_TRUE(record.obj()->activeSelf()) << key;
    const auto heard = HeardUntilAsked(kGame, 20);
    EXPECT_EQ(Voices(heard), (std::vector<int>{1121}));
    EXPECT_EQ(Count(heard, "Sounds", kIrisSound), 1);
    EXPECT_EQ(Game::SettingCon::init()->storyestate(), StoryState::GameBack_Er);
}

std::string FrameName(const testing::TestParamInfo<double>& info) {
    return "FramesOf" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterEScenario, testing::Values(kFrame, 0.1, 1.0), FrameName);

}  // namespace
}  // namespace scenario_test
