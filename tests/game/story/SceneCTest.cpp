// Chapter C's script on a small scene of our own with the real narrator,
// friends and drawing screen: its four drawings in any order and what each
// brings out, the prop whose taps cycle through three reactions, a prop
// without its tap animation, its story states and the way into the bean game.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_C.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/story/ChapterSceneStage.h"

namespace story_test {
namespace {

using Game::Scene_C;
namespace StoryState = Game::Constant::StoryState;

// Waits in these tests are written as a duration plus a few of these frames, so that an event due
// exactly at the end of the duration has been handled when the check runs.
constexpr double kFrame = 1.0 / 60;
constexpr int kChapterC = 8;
// Has to equal the length of "ruchang" in PropSkeleton, just as kTap has to equal the length of
// its three tap animations; change them together or the waits below end at the wrong moment.
constexpr float kEntrance = 4;
constexpr float kTap = 0.5f;
// A prop that has no "touch": its first tap blocks it.
constexpr int kUntouchable = 20;

// A prop with chapter C's animations; its second is the drawn look, its third the drawing's reveal.
std::string PropSkeleton(bool touchable) {
    // The order of the first three entries matters, because the drawn look and the reveal are
    // known by their place in the list. Without `touchable` only "touch" is left out; "touch2" and
    // "touch3" stay.
    return R"({"skins": {"default": {}, "zhcn": {}, "en": {}}, "animations": [{"name": "ruchang", "duration": 4},
           {"name": "drawn", "duration": 1}, {"name": "reveal", "duration": 1}, {"name": "idle", "duration": 1},)" +
           std::string(touchable ? R"({"name": "touch", "duration": 0.5},)" : "") +
           R"({"name": "touch2", "duration": 0.5}, {"name": "touch3", "duration": 0.5}, {"name": "animation", "duration": 2}]})";
}

// Chapter C's scene root with props at positions 1 to 21 and 26.
class SceneCTest : public ChapterSceneStage<Scene_C> {
protected:
    SceneCTest() : ChapterSceneStage(kChapterC, "scene_c", &Game::SettingCon::set_storycstate, Scene_C::kShoutexie) {}

    std::string Prop(int position) const override {
        if (position > Scene_C::kLastAnimated && position < Scene_C::kShoutexie) return {};
        return PropSkeleton(position != kUntouchable);
    }
};

TEST_F(SceneCTest, EachDrawingBringsOutItsPropsAndOnlyTheFourthStartsTheStory) {
    struct Case {
        int key;
        std::vector<int> revealed;
        int hintTarget;
        int extraSounds;  // of the finished drawing's toot
    };
    Scene_C& c = Enter(StoryState::ReStart);
    StepFor(kEntrance);
    // Drawing 4 is held back so that the count reaches four only after this loop. The first case
    // reads: drawing 3 brings out props 12 and 13, sets entry 2 of stateList and plays one extra
    // toot.
    for (const Case& d : {Case{3, {12, 13}, 2, 1}, Case{5, {18}, 3, 0}, Case{2, {8}, 1, 0}}) {
        SCOPED_TRACE(d.key);
        // Sound counts start afresh here, which is why 1059 is expected once in every round
        // instead of adding up.
        Mark();
        for (int key : d.revealed) EXPECT_FALSE(Shown(key));
        Drawn(d.key);
        EXPECT_EQ(RecordOf(d.key).state, 1);
        EXPECT_EQ(Playing(d.key), "reveal") << "the drawing's own reveal follows its drawn look";
        EXPECT_EQ(c.stateList[size_t(d.hintTarget)], 1);
        for (int key : d.revealed) {
            EXPECT_TRUE(Shown(key)) << key;
            EXPECT_EQ(Playing(key), "ruchang") << key;
        }
        EXPECT_EQ(PlaysOf("Sounds", 1059), 1);
        EXPECT_EQ(PlaysOf("Sounds", 1062), d.extraSounds);
        EXPECT_TRUE(c.Do_startcheck) << "the hints go on until the fourth drawing";
    }
    for (int key : c.showitem) EXPECT_FALSE(Shown(key)) << key;

    Drawn(4);
    Drawn(4);  // a late second callback for the same picture counts nothing
    EXPECT_EQ(c.drawoknums, 4);
    EXPECT_FALSE(c.Do_startcheck);
    EXPECT_EQ(c.stateList, (std::vector<int>{1, 1, 1, 1}));
    StepFor(2 * kFrame);
    for (int key : c.showitem) EXPECT_EQ(Playing(key), "ruchang") << "the ten props enter: " << key;
    EXPECT_FALSE(Shown(Scene_C::kKulu));
    Mark();
    // An exact count of one over the whole wait catches a tour that starts twice as well as one
    // that never starts.
    StepFor(5.2 + 4 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1056), 1) << "the camera tour starts once, 5.2 s after the fourth drawing";
}

TEST_F(SceneCTest, AnUntracedPictureOpensItsOwnTemplateAndADrawnOneAnswersWithItsTap) {
    struct Case {
        int key;
        const char* picture;
        int tapSound;
    };
    Enter(StoryState::ReStart);
    StepFor(kEntrance);
    // The picture numbers follow neither the keys nor their order: cpic1 belongs to key 5 and
    // cpic4 to key 3.
    for (const Case& c : {Case{5, "cpic1", 1062}, Case{2, "cpic2", 10611}, Case{4, "cpic3", 1071}, Case{3, "cpic4", 1074}}) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        // Opening the drawing screen must not leave the prop blocked, or the tap after the drawing
        // would go unanswered.
        EXPECT_FALSE(RecordOf(c.key).isClick);
        ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
        Game::DrawuiCon* drawing = Game::DrawuiCon::Inst.get();
        ASSERT_EQ(drawing->op_udata.size(), 5u);
        EXPECT_EQ(std::any_cast<int>(drawing->op_udata[0]), c.key);
        EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[4]), c.picture);
        // No tracing is simulated. The finished drawing is reported by calling the callback held
        // in slot 2 with a copy of the whole list, whose slot 0 still names the key.
        std::vector<std::any> answer = drawing->op_udata;
        std::any_cast<Game::draw_callback&>(answer[2])(answer);
        ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 300));
        EXPECT_EQ(RecordOf(c.key).state, 1);

        Mark();
        // One second is the length of the reveal, so the tap comes once that has played out.
        StepFor(1);
        Tap(c.key);
        EXPECT_EQ(Playing(c.key), "touch");
        EXPECT_EQ(PlaysOf("Sounds", c.tapSound), 1);
        // Thirty frames are 0.5 s, the full length of "touch", after which the prop must be back
        // in its looping idle.
        StepFor(30 * kFrame);
        EXPECT_FALSE(Visible("Drawui")) << "a drawn picture no longer opens the drawing screen";
        EXPECT_EQ(Playing(c.key), "idle looped");
    }
}

TEST_F(SceneCTest, TheCyclingPropStepsThroughThreeTapsAndBringsOutItsFriendAfterTheFirst) {
    Enter(StoryState::ShowAll);
    constexpr int k19 = Scene_C::kCyclingKey;
    EXPECT_FALSE(Shown(Scene_C::kKulu));
    struct Case {
        const char* tap;
        const char* after;
        int state;
        int woodPops;
    };
    // The state left by one tap picks the next: after "touch" it is 2, which gives "touch2" and
    // state 3, then "touch3" and state 2 again. "touch" does not come back, and only it returns to
    // the idle; the other two stay as the current animation once they end.
    const Case taps[] = {{"touch", "idle looped", 2, 1}, {"touch2", "touch2", 3, 2}, {"touch3", "touch3", 2, 2},
                         {"touch2", "touch2", 3, 2}};
    for (const Case& c : taps) {
        SCOPED_TRACE(c.tap);
        Mark();
        Tap(k19);
        // Were this tap accepted, the sound count and the state below would be one step too far.
        Tap(k19);  // a tap while the last one plays is ignored
        EXPECT_EQ(Playing(k19), c.tap);
        EXPECT_EQ(PlaysOf("Sounds", 1074), c.woodPops);
        StepFor(kTap + 2 * kFrame);
        EXPECT_EQ(Playing(k19), c.after);
        EXPECT_EQ(RecordOf(k19).state, c.state);
        EXPECT_TRUE(Shown(Scene_C::kKulu)) << "shown once the first tap has played";
    }
    EXPECT_EQ(Playing(Scene_C::kKulu), "idle");
}

TEST_F(SceneCTest, APropWithoutItsTapAnimationStaysBlocked) {
    Enter(StoryState::ShowAll);
    Tap(kUntouchable);
    EXPECT_TRUE(RecordOf(kUntouchable).isClick);
    // Twice the length of a normal tap animation, so a block that lifted by itself after a tap
    // would be gone by now.
    StepFor(1);
    Mark();
    Tap(kUntouchable);
    EXPECT_EQ(PlaysOf("Sounds", 1061), 0) << "the blocked prop answers no more taps";
    EXPECT_TRUE(RecordOf(kUntouchable).isClick);
}

TEST_F(SceneCTest, EachStoryStateShowsTheFinishedVillageAndWritesTheNextState) {
    struct Case {
        int entered;
        int stored;
        int firstVoice;
        int voices;  // in the plot's first step
    };
    // Entering from GameBack stores ShowAll, entering from ShowAll stores ReStart, and GameBack_Er
    // stores itself. A firstVoice of 0 means that no voice is expected.
    for (const Case& c : {Case{StoryState::GameBack, StoryState::ShowAll, 1067, 1}, Case{StoryState::ShowAll, StoryState::ReStart, 0, 0},
                          Case{StoryState::GameBack_Er, StoryState::GameBack_Er, 1062, 3}}) {
        SCOPED_TRACE(c.entered);
        Scene_C& s = Enter(c.entered);
        EXPECT_EQ(Game::SettingCon::init()->storycstate(), c.stored);
        for (const auto& [key, record] : s.SkeletonList) {
            EXPECT_EQ(record.obj()->activeSelf(), key != Scene_C::kKulu) << key;
            // All records count as drawn although nothing was drawn in this test, since these
            // states skip the drawing part.
            EXPECT_EQ(record.state, 1) << key;
        }
        EXPECT_EQ(Playing(14), "idle looped") << "a prop of both lists idles on";
        EXPECT_EQ(Playing(7), "idle") << "an after-drawing prop idles once";
        EXPECT_EQ(Playing(2), "idle looped");
        StepFor(2 * kFrame);
        EXPECT_EQ(PlotSoundPlays(), c.voices);
        if (c.firstVoice) {
            EXPECT_EQ(PlaysOf("PlotSounds", c.firstVoice), 1);
        }
        EXPECT_EQ(hud->nextstory_but->activeSelf(), c.entered == StoryState::ShowAll);
        // The loop enters the chapter three times within one test, so each scene is removed at
        // once, before the next Enter. `s` must not be used after this.
        world().DestroyImmediate(s.gameObject());
    }
}

TEST_F(SceneCTest, BackFromAGameLeftEarlyTheIrisLeadsIntoTheBeanGameAfterSevenAndAHalfSeconds) {
    Enter(StoryState::GameBack_Er);
    // Stops 0.2 s short of the change: the voice and the iris have sounded, but the scene id is
    // still chapter C's.
    StepFor(7.3);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterC);
    EXPECT_EQ(PlaysOf("PlotSounds", 1065), 1);
    EXPECT_EQ(PlaysOf("Sounds", 1147), 1) << "the iris sounds as it closes";
    // Brings the total to 7.5 s plus four frames, about 7.57 s, by which time the id has moved
    // from 8 to 9.
    StepFor(0.2 + 4 * kFrame);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterC + 1);
}

}  // namespace
}  // namespace story_test
