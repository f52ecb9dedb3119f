// Chapter B's script on a small scene of our own with the real narrator,
// friends and drawing screen: its four drawings in any order, its story
// states, the shortened entrance at the bottom edge, the tree shaken through
// its fruit, and the drawing screen opened by an untraced picture.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_B.h"
#include "game/story/GameCamera.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/story/ChapterSceneStage.h"

namespace story_test {
namespace {

using Game::Scene_B;
namespace StoryState = Game::Constant::StoryState;

// Waits and tolerances are given in these frames, so a change here loosens or tightens the timing
// checks below.
constexpr double kFrame = 1.0 / 60;
constexpr int kEntranceSound = 1039;
constexpr int kFirstStoryVoice = 1036;
constexpr int kShortenedEntranceKey = 17;
constexpr float kEntrance = 4;
constexpr float kLongEntrance = 5;  // key 17's, of which it skips 3 s
// Must equal the length of "touch18" in PropSkeleton, since the fruit test steps this long to
// reach the end of the shake.
constexpr float kTreeShake = 1.25f;

// A prop with every animation chapter B names; its second one is the drawn look.
std::string PropSkeleton(float entrance) {
    // The lengths matter to the tests: both fruit taps, "touch" at 0.5 s and "touch5" at 0.75 s,
    // end before the tree's 1.25 s "touch18", and "drawn" has to stay second in the list.
    return R"({"skins": {"default": {}}, "animations": [{"name": "ruchang", "duration": )" + std::to_string(entrance) +
           R"(}, {"name": "drawn", "duration": 1}, {"name": "idle", "duration": 1}, {"name": "idle3", "duration": 1},
           {"name": "touch", "duration": 0.5}, {"name": "touch2", "duration": 0.5}, {"name": "touch5", "duration": 0.75},
           {"name": "touch18", "duration": 1.25}, {"name": "tuchang", "duration": 2}, {"name": "animation2", "duration": 2}]})";
}

// Chapter B's scene root with a list of props at positions 1 to 29.
class SceneBTest : public ChapterSceneStage<Scene_B> {
protected:
    SceneBTest() : ChapterSceneStage(kChapterB, "scene_b", &Game::SettingCon::set_storybstate, 29) {}

    // Positions 23, 24 and 27 get an empty description; the others share one skeleton, in which
    // only key 17's entrance lasts 5 s instead of 4 s.
    std::string Prop(int position) const override {
        if (position == 23 || position == 24 || position == 27) return {};
        return PropSkeleton(position == kShortenedEntranceKey ? kLongEntrance : kEntrance);
    }
    // The finger the idle hint shows now.
    void PointNow() {
        // Hidden first, so a finger seen afterwards comes from this check and not from an earlier
        // hint.
        hud->DrawLinetips->SetActive(false);
        scene->Do_check_fingertips();
    }
};

// The tree is hint target 0, so while it is undrawn the finger must stay on it however many of the
// later targets are done.
TEST_F(SceneBTest, DrawingTheTreeLastKeepsTheFingerOnItAndTheStoryStartsOnceAfterTheFourth) {
    Scene_B& b = Enter(StoryState::ReStart);
    const engine::Vector2 treeTarget = Game::Chapter::OfStory(kChapterB)->hintTargets[0];
    for (int key : {5, 3, 2}) {
        SCOPED_TRACE(key);
        Drawn(key);
        EXPECT_EQ(RecordOf(key).state, 1);
        PointNow();
        ExpectFingerOver(treeTarget);
        EXPECT_TRUE(b.Do_startcheck);
    }
    // The slots follow the order of the hint targets, not the key numbers: slot 0 is the tree, key
    // 4, so it alone is still 0 after keys 5, 3 and 2.
    EXPECT_EQ(b.stateList, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_TRUE(Shown(16)) << "the fifth key's drawing brings out key 16";
    EXPECT_TRUE(Shown(8)) << "the second key's drawing brings out key 8";
    EXPECT_FALSE(Shown(13)) << "the tree's fruit wait for the tree";

    Drawn(4);
    EXPECT_FALSE(b.Do_startcheck) << "the idle hint stops after the fourth drawing";
    for (int key : {13, 18, 19, 20, 21, 22}) {
        EXPECT_TRUE(Shown(key)) << key;
        EXPECT_EQ(Playing(key), "idle looped") << key;
    }
    for (int key : b.showitem) EXPECT_EQ(Playing(key), "ruchang") << "the rest of the scene enters: " << key;
    Drawn(4);  // a late second callback for the same picture
    // Six frames of slack follow the 5 s wait. Expecting exactly one play catches a plot that
    // never starts as well as one started again by the repeated callback.
    StepFor(5 + 6 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", kFirstStoryVoice), 1) << "plot 1 starts once, 5 s after the fourth drawing";
}

TEST_F(SceneBTest, EachStoryStateShowsTheWholeSceneAndWritesTheNextState) {
    struct Case {
        int entered;
        int stored;  // after the entry
        // 0 means that no plot sound may play after the entry.
        int firstVoice;
    };
    for (const Case& c : {Case{StoryState::GameBack, StoryState::ShowAll, 1044}, Case{StoryState::ShowAll, StoryState::ReStart, 0},
                          Case{StoryState::GameBack_Er, StoryState::GameBack_Er, 1041}}) {
        SCOPED_TRACE(c.entered);
        Scene_B& b = Enter(c.entered);
        EXPECT_EQ(Game::SettingCon::init()->storybstate(), c.stored);
        for (const auto& [key, record] : b.SkeletonList) {
            EXPECT_TRUE(record.obj()->activeSelf()) << key;
            EXPECT_EQ(record.state, 1) << key;
        }
        EXPECT_EQ(Playing(3), "idle3 looped");
        StepFor(2 * kFrame);
        // Counts plot sounds of any number, so a wrong voice beside the expected one fails too.
        EXPECT_EQ(PlotSoundPlays(), c.firstVoice ? 1 : 0);
        if (c.firstVoice) EXPECT_EQ(PlaysOf("PlotSounds", c.firstVoice), 1);
        EXPECT_EQ(hud->nextstory_but->activeSelf(), c.entered == StoryState::ShowAll)
            << "the finished scene offers the chapter buttons at once";
        // The root goes at once, so the next pass enters without the previous scene in the world.
        // The reference b must not be used after this.
        world().DestroyImmediate(b.gameObject());
    }
}

TEST_F(SceneBTest, TheBottomObjectSkipsThreeSecondsOfItsEntranceAndSoundsBeforeTheShortenedEnd) {
    Enter(StoryState::ReStart);
    engine::TrackEntry* entrance = RecordOf(kShortenedEntranceKey).ani->state()->GetCurrent(0);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->animation()->name, "ruchang");
    // Two frames of tolerance cover the time that passes between the start at 3 s and this
    // reading.
    EXPECT_NEAR(entrance->trackTime, 3, 2 * kFrame);
    // The height depends on the screen: the larger the fitted camera size, the lower the object. A
    // fitted size of 6 would put it at -1.
    EXPECT_FLOAT_EQ(RecordOf(kShortenedEntranceKey).obj()->transform()->localPosition().y,
                    5 - Game::GameCamera::FittedSize());
    const double entered = engine::Time::time();
    // 4 s is enough for every entrance sound, the latest being due 3.4 s after the entry.
    StepFor(kEntrance);
    std::vector<double> sounds = PlayTimes("Sounds", kEntranceSound);
    ASSERT_EQ(sounds.size(), 6u) << "keys 1 and 17 and the four pictures";
    // Each sound comes 0.6 s before its entrance ends: 5 - 3 - 0.6 = 1.4 s for key 17 and 4 - 0.6
    // = 3.4 s for the other five, so key 17's must be the first in the list.
    const double shortened = kLongEntrance - 3 - 0.6, full = kEntrance - 0.6;
    // The loads end within a frame of the entry; every wait may cost a frame more.
    EXPECT_NEAR(sounds.front() - entered, shortened, 2 * kFrame);
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i] - entered, full, 2 * kFrame) << i;
    EXPECT_EQ(Playing(kShortenedEntranceKey), "idle looped");
    EXPECT_EQ(Playing(2), "ruchang") << "an untraced picture keeps its entrance's last pose";
}

TEST_F(SceneBTest, AFruitShakesTheTreeAndPlaysItsOwnTap) {
    Enter(StoryState::ReStart);
    Drawn(4);
    StepFor(kFrame);
    struct Case {
        int fruit;
        const char* tap;
    };
    for (const Case& c : {Case{20, "touch5"}, Case{18, "touch"}}) {
        SCOPED_TRACE(c.fruit);
        // Both passes expect a single 1048 sound, so the plays have to be counted from here.
        Mark();
        Tap(c.fruit);
        EXPECT_EQ(Playing(4), "touch18");
        EXPECT_EQ(Playing(c.fruit), c.tap);
        EXPECT_EQ(PlaysOf("Sounds", 1048), 1);
        // The shake outlasts either fruit's tap, so by now both animations are over: the tree has
        // gone back to its loop while the fruit keeps its tap as the current animation.
        StepFor(kTreeShake + 2 * kFrame);
        EXPECT_EQ(Playing(4), "idle looped");
        EXPECT_EQ(Playing(c.fruit), c.tap) << "no loop after a fruit's tap";
        EXPECT_FALSE(RecordOf(c.fruit).isClick);
    }
}

TEST_F(SceneBTest, AnUntracedPictureOpensTheDrawingScreenWhileAnotherTapPlaysAndCallsBackToTheChapter) {
    Enter(StoryState::ReStart);
    // Waits out the longest entrance, so the taps below meet props that have finished entering.
    StepFor(kLongEntrance);
    Tap(1);
    ASSERT_TRUE(RecordOf(1).isClick);
    Tap(2);
    EXPECT_TRUE(RecordOf(1).isClick) << "key 1's tap still plays";
    EXPECT_FALSE(RecordOf(2).isClick) << "ready for another tap at once";
    ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
    Game::DrawuiCon* drawing = Game::DrawuiCon::Inst.get();
    ASSERT_NE(drawing, nullptr);
    // The entries checked here are the key at 0, the object's name at 1, the callback at 2, the
    // object at 3 and the template's name at 4. An any_cast to another type than the one stored
    // throws and fails the test.
    ASSERT_EQ(drawing->op_udata.size(), 5u);
    EXPECT_EQ(std::any_cast<int>(drawing->op_udata[0]), 2);
    EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[1]), RecordOf(2).objname);
    EXPECT_EQ(std::any_cast<engine::GameObject*>(drawing->op_udata[3]), RecordOf(2).obj());
    EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[4]), "bpic2");

    // The callback takes the whole list, itself included, so the test calls it on a copy and
    // leaves the drawing screen's own data alone.
    std::vector<std::any> answer = drawing->op_udata;
    std::any_cast<Game::draw_callback&>(answer[2])(answer);
    EXPECT_EQ(RecordOf(2).state, 1) << "the chapter's callback marks it drawn";
    EXPECT_EQ(scene->drawoknums, 1);
    // Key 2 is the second hint target, hence slot 1.
    EXPECT_EQ(scene->stateList[1], 1);
    // Nothing here presses the close button, so the screen has to disappear without it.
    ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 120));
}

TEST_F(SceneBTest, EachPictureHasItsOwnTemplate) {
    Enter(StoryState::ReStart);
    struct Case {
        int key;
        const char* picture;
    };
    // The template numbers follow the hint order 4, 2, 3, 5, not the key order.
    for (const Case& c : {Case{4, "bpic1"}, Case{2, "bpic2"}, Case{3, "bpic3"}, Case{5, "bpic4"}}) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
        EXPECT_EQ(std::any_cast<std::string>(Game::DrawuiCon::Inst->op_udata[4]), c.picture);
        Game::DrawuiCon::Inst->close_bun_click();
        // The screen must be gone before the next pass, or the wait for it to open would be met by
        // the old one.
        ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 300));
        EXPECT_EQ(RecordOf(c.key).state, 0) << "a task closed early calls nothing back";
    }
}

}  // namespace
}  // namespace story_test
