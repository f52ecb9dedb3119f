// Chapter F's script on a small scene of our own with the real narrator,
// friends and drawing screen: its props keyed from the fifth list position,
// the signs in the game's language, the four drawings and what each brings
// out with the chime sounding again for three of them, its tap table with the
// props that answer two and three ways in turn, the late entrance and the
// edges, its story states, and the story from the camera tour through the
// close-ups into the fruit game.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_F.h"
#include "game/story/GameCamera.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/data/GameData.h"
#include "tests/game/story/ChapterSceneStage.h"

namespace story_test {
namespace {

using Game::Scene_F;
namespace StoryState = Game::Constant::StoryState;

// One engine frame at 60 frames a second. The tests add a few of these to each wait, because a
// timed step lands on a frame and not on the exact moment.
constexpr double kFrame = 1.0 / 60;
constexpr int kChapterF = 14;
constexpr int kDrawnSound = 1059;
// Written into the test skeletons as the length of "ruchang", so the expected times below follow
// from it. Changing it moves the entrance sounds, such as 4 - 0.6 = 3.4 s.
constexpr float kEntrance = 4;
constexpr float kLongEntrance = 5;  // the late prop's, of which it skips 3 s
// Must match the 0.5 s that PropSkeleton writes for its touch animations, since the tests wait
// this long plus two frames before they look at what follows a tap.
constexpr float kTap = 0.5f;
// A prop that has no tap animation: its first tap blocks it.
constexpr int kUntouchable = 9;

// Turns a record key into its list position, the reverse of the subtraction in Prop().
constexpr int Position(int key) { return key + Scene_F::kKeyOffset; }

// A prop with chapter F's animations and the two language skins; its second animation is the drawn look.
std::string PropSkeleton(float entrance, bool touchable) {
    // The JSON is pieced together from raw strings around the entrance length. Leaving out "touch"
    // keeps "touch1" to "touch3" in place, so an untouchable prop lacks just the one animation its
    // tap asks for.
    return R"({"skins": {"default": {}, "zhcn": {}, "en": {}}, "animations": [{"name": "ruchang", "duration": )" +
           std::to_string(entrance) +
           R"(}, {"name": "drawn", "duration": 1}, {"name": "idle", "duration": 1}, {"name": "idle2", "duration": 1},)" +
           std::string(touchable ? R"({"name": "touch", "duration": 0.5},)" : "") +
           R"({"name": "touch1", "duration": 0.5}, {"name": "touch2", "duration": 0.5},
               {"name": "touch3", "duration": 0.5}]})";
}

// Chapter F's scene root: nothing at positions 1 to 4, props at 5 to 22.
class SceneFTest : public ChapterSceneStage<Scene_F> {
protected:
    SceneFTest() : ChapterSceneStage(kChapterF, "scene_f", &Game::SettingCon::set_storyfstate, Scene_F::kLastAnimated) {}

    // Gives the skeleton for one list position. Positions before the first animated one get an
    // empty string, and the late prop gets the longer entrance so that about 2 s remain after the
    // 3 s it skips.
    std::string Prop(int position) const override {
        if (position < Scene_F::kFirstAnimated) return {};
        const int key = position - Scene_F::kKeyOffset;
        return PropSkeleton(key == Scene_F::kLateEntranceKey ? kLongEntrance : kEntrance, key != kUntouchable);
    }

    // Name of the skin the prop wears now, or an empty string when none has been set, which is
    // what the tests compare with for a language without its own skin.
    std::string Skin(int key) {
        const engine::Skin* skin = RecordOf(key).ani->skeleton()->skin();
        return skin ? skin->name() : "";
    }
};

TEST_F(SceneFTest, TheRecordsAreKeyedFromTheFifthPosition) {
    Scene_F& f = Enter(StoryState::ReStart);
    // The count is asserted first, because the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(f.SkeletonList.size(), 18u);
    for (const auto& [key, record] : f.SkeletonList) {
        EXPECT_EQ(record.objname, "prop" + std::to_string(Position(key))) << key;
        // On a fresh start the four pictures, keys 2 to 5, are still undrawn and hold state 0. The
        // other props have nothing to draw and start at 1.
        EXPECT_EQ(record.state, key >= 2 && key <= 5 ? 0 : 1) << key;
    }
    EXPECT_EQ(f.SkeletonList.begin()->first, 1);
}

// Draws the pictures in the order 5, 2, 4 and 3, checking after each one what appears at once,
// what follows half a second later and what must still be hidden. The fourth drawing is handled
// apart because it ends the hints, brings in six props together and starts the camera tour.
TEST_F(SceneFTest, EachDrawingBringsOutItsPropsAndThreeSoundTheChimeAgainHalfASecondLater) {
    struct Case {
        int key;
        // Index into stateList, which is not in key order: key 4 is target 0, key 3 is 1, key 2 is
        // 2 and key 5 is 3.
        int hintTarget;
        bool secondChime;
        std::vector<std::pair<int, const char*>> shown;  // key, what it plays at once
    };
    Scene_F& f = Enter(StoryState::ReStart);
    // Five seconds outlast the 4 s entrances and what is left of the late prop's, so no entrance
    // sound or animation runs into the checks.
    StepFor(kLongEntrance);
    const Case cases[] = {
        {5, 3, true, {{13, "idle looped"}, {18, "touch"}}},
        {2, 2, false, {{8, "ruchang"}}},
        {4, 0, true, {{11, "idle looped"}, {12, "idle looped"}, {17, "touch"}}},
    };
    for (const Case& d : cases) {
        SCOPED_TRACE(d.key);
        for (const auto& [key, playing] : d.shown) EXPECT_FALSE(Shown(key)) << key;
        // Starts the sound count afresh for this drawing. Without it the chimes of the drawings
        // before would be counted too.
        Mark();
        Drawn(d.key);
        EXPECT_EQ(RecordOf(d.key).state, 1);
        EXPECT_EQ(f.stateList[size_t(d.hintTarget)], 1);
        // Key 2 first plays its touch and reaches its drawn idle when that ends, while the others
        // go straight to the drawn idle. The check after the wait expects the same loop for all
        // three.
        EXPECT_EQ(Playing(d.key), d.key == 2 ? "touch" : "idle2 looped");
        for (const auto& [key, playing] : d.shown) {
            EXPECT_TRUE(Shown(key)) << key;
            EXPECT_EQ(Playing(key), playing) << key;
        }
        // Long enough for both the second chime at 0.5 s and the end of a 0.5 s touch, yet far too
        // short for the 4 s entrance of key 8.
        StepFor(0.5 + 2 * kFrame);
        const std::vector<double> chimes = PlayTimes("Sounds", kDrawnSound);
        ASSERT_EQ(chimes.size(), d.secondChime ? 2u : 1u);
        if (d.secondChime) EXPECT_NEAR(chimes[1] - chimes[0], 0.5, 2 * kFrame);
        EXPECT_EQ(Playing(d.key), "idle2 looped");
        // Only props that came in with a touch are checked again here. Key 8 is still in its
        // entrance, and the rest were looping from the start.
        for (const auto& [key, playing] : d.shown)
            if (std::string(playing) == "touch") EXPECT_EQ(Playing(key), "idle looped") << key << " after its touch";
        EXPECT_TRUE(f.Do_startcheck) << "the hints go on until the fourth drawing";
    }
    // Three drawings are not enough: the props in showitem must stay hidden until the fourth.
    for (int key : f.showitem) EXPECT_FALSE(Shown(key)) << key;

    Mark();
    Drawn(3);
    Drawn(3);  // a late second callback for the same picture counts nothing
    // Two callbacks for key 3 still give 4 and not 5, as the picture already had state 1 when the
    // second came.
    EXPECT_EQ(f.drawoknums, 4);
    EXPECT_FALSE(f.Do_startcheck);
    EXPECT_EQ(f.stateList, (std::vector<int>{1, 1, 1, 1}));
    for (int key : f.showitem) EXPECT_EQ(Playing(key), "ruchang") << "the six props enter: " << key;
    StepFor(kEntrance + kFrame);
    EXPECT_EQ(PlayTimes("Sounds", kDrawnSound).size(), 2u) << "the fourth drawing chimes twice too";
    // One frame past the 4 s entrance the track still holds "ruchang", so these props do not
    // switch to their idle by themselves.
    for (int key : f.showitem) EXPECT_EQ(Playing(key), "ruchang") << "and keep their entrance's last pose: " << key;
    EXPECT_EQ(PlaysOf("PlotSounds", 1145), 0);
    // The wait above already took 4 s and a frame, so this brings the total to 7.5 s and three
    // frames after the fourth drawing.
    StepFor(7.5 - kEntrance + 2 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1145), 1) << "the camera tour starts once, 7.5 s after the fourth drawing";
}

// Goes through the real drawing screen: the tap opens it with the picture's own data, then the
// test calls the callback it was handed, as a finished drawing would. A second tap on the same
// prop must then play its reaction instead.
TEST_F(SceneFTest, AnUntracedPictureOpensItsOwnTemplateAndADrawnOneAnswersWithItsTap) {
    struct Case {
        int key;
        const char* picture;
        int tapSound;
        const char* tap;
    };
    Enter(StoryState::ReStart);
    StepFor(kLongEntrance);
    for (const Case& c : {Case{2, "fpic1", 1128, "touch"}, Case{3, "fpic2", 1127, "touch"},
                          Case{4, "fpic3", 1126, "touch"}, Case{5, "fpic4", 1070, "touch2"}}) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        EXPECT_FALSE(RecordOf(c.key).isClick);
        ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
        Game::DrawuiCon* drawing = Game::DrawuiCon::Inst.get();
        // The entries are read by index and by exact type below: 0 is the key, 1 the object name,
        // 2 the callback and 4 the picture. An any_cast to another type throws, so a change to
        // this list breaks the test here.
        ASSERT_EQ(drawing->op_udata.size(), 5u);
        EXPECT_EQ(std::any_cast<int>(drawing->op_udata[0]), c.key);
        EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[1]), "prop" + std::to_string(Position(c.key)));
        EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[4]), c.picture);
        // Works on a copy, so the callback being run and the list it receives stay alive whatever
        // happens to the drawing screen's own data as it closes.
        std::vector<std::any> answer = drawing->op_udata;
        std::any_cast<Game::draw_callback&>(answer[2])(answer);
        ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 300));
        EXPECT_EQ(RecordOf(c.key).state, 1);
        // Lets the effects of the drawing run out, such as the 0.5 s touch of key 2 and the
        // chime's repeat, before the tap on the drawn picture is measured.
        StepFor(1);

        Mark();
        Tap(c.key);
        EXPECT_EQ(Playing(c.key), c.tap);
        EXPECT_EQ(PlaysOf("Sounds", c.tapSound), 1);
        StepFor(kTap + 2 * kFrame);
        EXPECT_FALSE(Visible("Drawui")) << "a drawn picture no longer opens the drawing screen";
        EXPECT_EQ(Playing(c.key), "idle2 looped");
    }
}

// Works down one table in a single visit to the scene. The order of the rows matters, because a
// prop with several reactions remembers its turn from one row to the next: key 3 gives "touch",
// "touch2", then "touch" again, and key 17 returns to "touch1" on its fourth tap.
TEST_F(SceneFTest, EveryPropAnswersItsTapWithItsSoundAndWhatFollows) {
    struct Case {
        int key;
        int sound;  // 0: silent
        const char* tap;
        // What plays once the tap is over. Key 1 has "touch" here too, since it stays on the
        // finished tap and does not return to an idle.
        const char* after;
    };
    Enter(StoryState::ShowAll);
    const Case taps[] = {
        {1, 0, "touch", "touch"},           {2, 1128, "touch", "idle2 looped"},  {5, 1070, "touch2", "idle2 looped"},
        {6, 1125, "touch", "idle looped"},  {8, 1125, "touch", "idle looped"},   {14, 1125, "touch", "idle looped"},
        {15, 1125, "touch", "idle looped"}, {16, 1125, "touch", "idle looped"},  {7, 1141, "touch", "idle looped"},
        {10, 1142, "touch", "idle looped"}, {12, 1146, "touch", "idle looped"},  {13, 1145, "touch", "idle looped"},
        // Two reactions in turn.
        {3, 1127, "touch", "idle2 looped"}, {3, 1127, "touch2", "idle2 looped"}, {3, 1127, "touch", "idle2 looped"},
        {4, 1126, "touch", "idle2 looped"}, {4, 1126, "touch2", "idle2 looped"}, {4, 1126, "touch", "idle2 looped"},
        {11, 1144, "touch", "idle looped"}, {11, 1144, "touch2", "idle looped"}, {11, 1144, "touch", "idle looped"},
        // Three reactions in turn, with the same sound each time.
        {17, 1139, "touch1", "idle looped"}, {17, 1139, "touch2", "idle looped"}, {17, 1139, "touch3", "idle looped"},
        {17, 1139, "touch1", "idle looped"}, {18, 1130, "touch1", "idle looped"}, {18, 1130, "touch2", "idle looped"},
        {18, 1130, "touch3", "idle looped"}, {18, 1130, "touch1", "idle looped"},
    };
    for (const Case& c : taps) {
        SCOPED_TRACE(c.key);
        Mark();
        Tap(c.key);
        // Were this second tap accepted, the sound would play twice or the prop would already be
        // on its next reaction.
        Tap(c.key);  // a tap while the last one plays is ignored
        EXPECT_EQ(Playing(c.key), c.tap);
        EXPECT_EQ(PlaysFrom("Sounds"), c.sound ? 1 : 0);
        if (c.sound) EXPECT_EQ(PlaysOf("Sounds", c.sound), 1);
        StepFor(kTap + 2 * kFrame);
        EXPECT_EQ(Playing(c.key), c.after);
        // The block must be lifted once the tap ends, or the prop's next row would get no answer.
        EXPECT_FALSE(RecordOf(c.key).isClick);
    }
}

// The tap sound plays before the missing animation matters, so the first tap is heard. With no tap
// animation to finish, nothing clears isClick, and the second tap a second later stays silent.
TEST_F(SceneFTest, APropWithoutItsTapAnimationStaysBlocked) {
    Enter(StoryState::ShowAll);
    Mark();
    Tap(kUntouchable);
    EXPECT_EQ(PlaysOf("Sounds", 1143), 1);
    StepFor(1);
    Tap(kUntouchable);
    EXPECT_EQ(PlaysOf("Sounds", 1143), 1) << "the blocked prop answers no more taps";
    EXPECT_TRUE(RecordOf(kUntouchable).isClick);
}

TEST_F(SceneFTest, TheSignsWearTheGamesLanguageInEveryState) {
    struct Case {
        const char* lang;
        const char* skin;  // empty: the asset's own, none set
    };
    for (const Case& c : {Case{"zh", "zhcn"}, Case{"en", "en"}, Case{"fr", ""}}) {
        for (int state : {StoryState::ReStart, StoryState::ShowAll}) {
            SCOPED_TRACE(std::string(c.lang) + " in state " + std::to_string(state));
            // The language has to be set before Enter, because the signs are checked right after
            // the scene starts.
            game_test::ScopedLang lang(c.lang);
            Scene_F& f = Enter(state);
            for (int key : f.signKeys) EXPECT_EQ(Skin(key), c.skin) << key;
            EXPECT_EQ(Skin(1), "") << "a prop without writing keeps its skin";
            // Removes this pass's scene so that the next language and state begin with a new one.
            world().DestroyImmediate(f.gameObject());
        }
    }
}

TEST_F(SceneFTest, TheLatePropComesInThreeSecondsIntoItsEntranceAndTheEdgePropsFollowTheScreensEdges) {
    Scene_F& f = Enter(StoryState::ReStart);
    engine::TrackEntry* entrance = RecordOf(Scene_F::kLateEntranceKey).ani->state()->GetCurrent(0);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->animation()->name, "ruchang");
    // The track already stands at 3 s right after entering, where an ordinary entrance would be
    // near 0.
    EXPECT_NEAR(entrance->trackTime, 3, 2 * kFrame);
    // How much further the fitted view reaches up and down than the design view. With a growth of
    // 0.5 the bottom props move to -0.5 and the top prop to 0.5, so both keep to their edges.
    const float growth = Game::GameCamera::FittedSize() - Game::GameCamera::kDesignSize;
    for (int key : f.bottomKeys) EXPECT_NEAR(RecordOf(key).obj()->transform()->localPosition().y, -growth, 1e-4) << key;
    EXPECT_NEAR(RecordOf(Scene_F::kTopKey).obj()->transform()->localPosition().y, growth, 1e-4);

    const double entered = engine::Time::time();
    StepFor(kEntrance);
    const std::vector<double> sounds = PlayTimes("Sounds", 1039);
    ASSERT_EQ(sounds.size(), 6u) << "the two opening props and the four pictures";
    // Entrance sounds come 0.6 s before the entrance ends. The late prop has 5 - 3 = 2 s left and
    // sounds at 1.4 s, ahead of the others at 4 - 0.6 = 3.4 s.
    EXPECT_NEAR(sounds.front() - entered, kLongEntrance - 3 - 0.6, 2 * kFrame);
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i] - entered, kEntrance - 0.6, 2 * kFrame) << i;
    for (int key : f.initlist) EXPECT_EQ(Playing(key), "idle looped") << key;
    EXPECT_EQ(Playing(2), "ruchang") << "an untraced picture keeps its entrance's last pose";
    for (int key : f.drawovershow) EXPECT_FALSE(Shown(key)) << key;
}

// Enters the chapter in the three states that show everything as finished, and checks the state
// stored for the next visit, the poses and the first voice. A won game stores ShowAll, ShowAll
// stores ReStart, and GameBack_Er keeps itself.
TEST_F(SceneFTest, EachStoryStateShowsTheFinishedVillageAndWritesTheNextState) {
    struct Case {
        int entered;
        int stored;
        int firstVoice;  // 0: none
        double voiceAfter;
    };
    for (const Case& c : {Case{StoryState::GameBack, StoryState::ShowAll, 1163, 2},
                          Case{StoryState::ShowAll, StoryState::ReStart, 0, 0},
                          Case{StoryState::GameBack_Er, StoryState::GameBack_Er, 1149, 0}}) {
        SCOPED_TRACE(c.entered);
        Scene_F& f = Enter(c.entered);
        EXPECT_EQ(Game::SettingCon::init()->storyfstate(), c.stored);
        for (const auto& [key, record] : f.SkeletonList) {
            EXPECT_TRUE(record.obj()->activeSelf()) << key;
            EXPECT_EQ(record.state, 1) << key;
        }
        for (int key : f.initlist) EXPECT_EQ(Playing(key), "idle looped") << key;
        for (int key : f.showdraw) EXPECT_EQ(Playing(key), "idle2 looped") << key;
        for (int key : f.showitem) EXPECT_EQ(Playing(key), "idle looped") << key;
        for (int key : f.drawovershow) EXPECT_EQ(Playing(key), "idle looped") << key;
        StepFor(c.voiceAfter + 6 * kFrame);
        EXPECT_EQ(PlotSoundPlays(), c.firstVoice ? 1 : 0);
        if (c.firstVoice) EXPECT_EQ(PlaysOf("PlotSounds", c.firstVoice), 1);
        // After a won game the button is still hidden at this point, just over 2 s in. It comes
        // with the closing music, as the next test shows.
        EXPECT_EQ(hud->nextstory_but->activeSelf(), c.entered == StoryState::ShowAll);
        world().DestroyImmediate(f.gameObject());
    }
}

TEST_F(SceneFTest, BackFromAWonGameTheNarratorClosesTheChapterWithoutAPlot) {
    Scene_F& f = Enter(StoryState::GameBack);
    StepFor(4 * kFrame);
    // Compare the camera tour, which sets the time scale of these same props to 0.
    for (const auto& [key, record] : f.SkeletonList) EXPECT_EQ(record.ani->timeScale, 1) << "not paused: " << key;
    EXPECT_TRUE(f.xueqiao->gameObject()->activeSelf());
    for (engine::SkeletonAnimation* friendOnStage : {f.bao.get(), f.yang.get(), f.xiong.get()})
        EXPECT_FALSE(friendOnStage->gameObject()->activeSelf());
    // The voice starts 2 s in, and the music and buttons follow 4.365 s after it.
    StepFor(2 + 4.365 + 4 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1163), 1);
    EXPECT_EQ(PlaysOf("Sounds", 1165), 1) << "the closing music";
    EXPECT_TRUE(hud->nextstory_but->activeSelf()) << "the chapter buttons show";
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterF);
}

// Starts the plot by hand, as ShowAll plays no voice of its own, and follows it by the times of
// its voices up to the change of scene.
TEST_F(SceneFTest, TheStoryToursTheVillageShowsTheFriendsOneByOneAndLeadsIntoTheFruitGame) {
    struct Voice {
        int id;
        double at;  // from the start of the tour
    };
    Scene_F& f = Enter(StoryState::ShowAll);
    Mark();
    f.StartSequence(f.IE_Plot_1());
    const double start = engine::Time::time();
    StepFor(kFrame);
    for (const auto& [key, record] : f.SkeletonList) EXPECT_EQ(record.ani->timeScale, 0) << "paused: " << key;
    // The narrator pops in 10.3 s into the tour and leaves 3.9 s later; then yang, bao and xiong.
    const Voice voices[] = {{1145, 0}, {1146, 14.2}, {1147, 17.6}, {1148, 19.1}, {1149, 25.8}};
    // Runs to the last voice in one go. The times add up: 10.3 + 3.9 = 14.2, then the close-ups of
    // 3.4, 1.5 and 6.7 s lead to 17.6, 19.1 and 25.8.
    StepFor(25.8 + 8 * kFrame);
    EXPECT_EQ(PlotSoundPlays(), 5);
    for (const Voice& v : voices) {
        SCOPED_TRACE(v.id);
        const std::vector<double> times = PlayTimes("PlotSounds", v.id);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_NEAR(times[0] - start, v.at, 8 * kFrame);
    }
    for (engine::SkeletonAnimation* friendOnStage : {f.bao.get(), f.yang.get(), f.xiong.get()}) {
        EXPECT_TRUE(friendOnStage->gameObject()->activeSelf()) << "all three together";
        EXPECT_EQ(friendOnStage->state()->GetCurrent(0)->animation()->name, "daiji");
    }
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterF);
    StepFor(7 + 8 * kFrame);
    // The same number is also a voice. This one is counted under "Sounds" and that one under
    // "PlotSounds", so the two do not mix.
    EXPECT_EQ(PlaysOf("Sounds", 1147), 1) << "the iris sounds as it closes";
    // The fruit game is the scene right after this chapter, 14 + 1 = 15. The check above makes
    // sure the change had not come before the friends' last voice.
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterF + 1);
}

TEST_F(SceneFTest, EachFriendStepsUpAloneForItsCloseUp) {
    struct Case {
        int voice;
        // Points to the member that holds the friend, not to the friend itself, so the table can
        // be written without a scene and is looked up on f in the loop.
        engine::WeakRef<engine::SkeletonAnimation> Game::StoryComm::*who;
        double lasts;
    };
    Scene_F& f = Enter(StoryState::ShowAll);
    f.StartSequence(f.IE_Plot_2());
    StepFor(kFrame);
    for (const Case& c : {Case{1146, &Scene_F::yang, 3.4}, Case{1147, &Scene_F::bao, 1.5},
                          Case{1148, &Scene_F::xiong, 6.7}}) {
        SCOPED_TRACE(c.voice);
        engine::SkeletonAnimation* who = (f.*c.who).get();
        EXPECT_EQ(PlaysOf("PlotSounds", c.voice), 1);
        // Counts the friends on stage, so one who failed to leave after the close-up before would
        // make this 2.
        int onStage = 0;
        for (engine::SkeletonAnimation* friendOnStage : {f.bao.get(), f.yang.get(), f.xiong.get()})
            onStage += friendOnStage->gameObject()->activeSelf();
        EXPECT_EQ(onStage, 1);
        EXPECT_TRUE(who->gameObject()->activeSelf());
        EXPECT_EQ(who->state()->GetCurrent(0)->animation()->name, "f15");
        // Moves just past the end of this close-up, so the next pass begins with the next friend
        // already on stage and speaking.
        StepFor(c.lasts + 2 * kFrame);
    }
}

}  // namespace
}  // namespace story_test
