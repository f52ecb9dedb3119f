// Chapter E's script on a small scene of our own with the real narrator,
// friends and drawing screen: its four drawings in any order and the two
// props they bring out, its tap table with the prop that swaps between two
// reactions and the silent ones that keep their pose, the late entrance at
// the bottom edge, its story states, the two animated pictures of the story
// into the shape doors and the three photos after it.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_E.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/story/ChapterSceneStage.h"

namespace story_test {
namespace {

using Game::Scene_E;
namespace StoryState = Game::Constant::StoryState;

constexpr double kFrame = 1.0 / 60;
constexpr int kChapterE = 12;
constexpr int kEntranceSound = 1039;
constexpr float kEntrance = 4;
constexpr float kLongEntrance = 5;  // the bottom prop's, of which it skips 3 s
// This has to match the 0.5 s that the skeleton below gives "touch" and "touch2", since the tap
// tests wait just past it.
constexpr float kTap = 0.5f;
// A prop that has no "touch": its first tap blocks it.
constexpr int kUntouchable = 13;

// A prop with chapter E's animations; its second is the drawn look.
std::string PropSkeleton(float entrance, bool touchable) {
    // Without touchable only "touch" is left out and "touch2" stays, so a tap that asks for
    // "touch" finds nothing to play. The two story animations last 7.6 s and 12.8 s, the same as
    // the waits the story test steps through.
    return R"({"skins": {"default": {}}, "animations": [{"name": "ruchang", "duration": )" + std::to_string(entrance) +
           R"(}, {"name": "drawn", "duration": 1}, {"name": "idle", "duration": 1}, {"name": "idle2", "duration": 1},)" +
           std::string(touchable ? R"({"name": "touch", "duration": 0.5},)" : "") +
           R"({"name": "touch2", "duration": 0.5}, {"name": "02jing", "duration": 7.6}, {"name": "06jing", "duration": 12.8}]})";
}

// Chapter E's scene root with props at positions 1 to 19 and 25, photos at 26 to 28.
class SceneETest : public ChapterSceneStage<Scene_E> {
protected:
    SceneETest() : ChapterSceneStage(kChapterE, "scene_e", &Game::SettingCon::set_storyestate, Scene_E::kPicture3) {}

    std::string Prop(int position) const override {
        // The animated story picture lies past the last prop but still needs a skeleton. Every
        // other position up there gets an empty string, and AddPieces puts plain sprites at the
        // three photo positions.
        if (position > Scene_E::kLastAnimated && position != Scene_E::kPlot1) return {};
        return PropSkeleton(position == Scene_E::kBottomKey ? kLongEntrance : kEntrance, position != kUntouchable);
    }
    void AddPieces(engine::GameObject& root, Game::GameObjList& list) override {
        for (int position : {Scene_E::kPicture1, Scene_E::kPicture2, Scene_E::kPicture3}) {
            engine::GameObject* photo = world().CreateGameObject("photo" + std::to_string(position), root.transform());
            // Alpha reads this renderer without a null check, so each photo must have one.
            photo->AddComponent<engine::SpriteRenderer>();
            list.Set_GameObj(position, photo);
        }
    }

    // This hides the base class's Mark and has to call it, so that the base's counts and
    // EffectPlays start from the same moment. Leaving the call out would let sounds from earlier
    // cases into PlaysOf.
    void Mark() {
        ChapterSceneStage::Mark();
        effectMark = Game::SoundPlayLog::count();
    }
    // Counts every effect since the mark whatever its number, which is how a silent prop is shown
    // to be silent. Before the first Mark the count takes in the whole log.
    int EffectPlays() const {
        int n = 0;
        for (const Game::SoundPlay& p : Game::SoundPlayLog::Since(effectMark)) n += p.table == "Sounds";
        return n;
    }
    static std::string Showing(engine::SkeletonAnimation* picture) {
        // A track with nothing on it gives a null entry, and the caller then gets an empty name,
        // so the comparison fails in the test instead of crashing it.
        engine::TrackEntry* entry = picture->state()->GetCurrent(0);
        return entry ? entry->animation()->name : "";
    }
    static float Alpha(engine::GameObject* photo) { return photo->GetComponent<engine::SpriteRenderer>()->color().a; }

    size_t effectMark = 0;
};

TEST_F(SceneETest, TwoDrawingsBringOutAPropEachAndOnlyTheFourthStartsTheStory) {
    struct Case {
        int key;
        int revealed;  // 0: none
        int hintTarget;
    };
    Scene_E& e = Enter(StoryState::ReStart);
    StepFor(kLongEntrance);
    // The order 5, 3, 2 follows neither keys nor hint targets. Key 5 brings out nothing and marks
    // target 2, key 3 brings out 15 and marks target 1, and key 2 brings out 6 and marks target 0,
    // which leaves target 3 for key 4.
    for (const Case& d : {Case{5, 0, 2}, Case{3, 15, 1}, Case{2, 6, 0}}) {
        SCOPED_TRACE(d.key);
        Mark();
        if (d.revealed) EXPECT_FALSE(Shown(d.revealed));
        Drawn(d.key);
        EXPECT_EQ(RecordOf(d.key).state, 1);
        EXPECT_EQ(Playing(d.key), "idle2 looped") << "the drawn picture comes alive at once";
        EXPECT_EQ(e.stateList[size_t(d.hintTarget)], 1);
        if (d.revealed) {
            EXPECT_TRUE(Shown(d.revealed));
            // The name comes without "looped", so a prop brought out by a drawing idles once. In
            // the finished land the same props loop, as the story state test checks.
            EXPECT_EQ(Playing(d.revealed), "idle");
        }
        EXPECT_EQ(PlaysOf("Sounds", 1059), 1);
        EXPECT_TRUE(e.Do_startcheck) << "the hints go on until the fourth drawing";
    }
    for (int key : e.showitem) EXPECT_FALSE(Shown(key)) << key;

    Drawn(4);
    Drawn(4);  // a late second callback for the same picture counts nothing
    EXPECT_EQ(e.drawoknums, 4);
    EXPECT_FALSE(e.Do_startcheck);
    EXPECT_EQ(e.stateList, (std::vector<int>{1, 1, 1, 1}));
    for (int key : e.showitem) EXPECT_EQ(Playing(key), "ruchang") << "the ten props enter: " << key;
    Mark();
    StepFor(kEntrance + kFrame);
    for (int key : e.showitem) EXPECT_EQ(Playing(key), "ruchang") << "and keep their entrance's last pose: " << key;
    // With the step above this makes 6.8 s and three frames since the fourth drawing. One play in
    // that time also shows that the repeated callback did not start a second tour.
    StepFor(6.8 - kEntrance + 2 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1104), 1) << "the camera tour starts once, 6.8 s after the fourth drawing";
}

TEST_F(SceneETest, AnUntracedPictureOpensItsOwnTemplateAndADrawnOneAnswersWithItsTap) {
    struct Case {
        int key;
        const char* picture;
        int tapSound;
    };
    Enter(StoryState::ReStart);
    StepFor(kLongEntrance);
    for (const Case& c : {Case{2, "epic1", 1104}, Case{3, "epic2", 1103}, Case{4, "epic3", 1105}, Case{5, "epic4", 1107}}) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        // The tap must be released even though it only opened the drawing screen. If the record
        // stayed blocked, the second tap on the same key below would be ignored.
        EXPECT_FALSE(RecordOf(c.key).isClick);
        ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
        Game::DrawuiCon* drawing = Game::DrawuiCon::Inst.get();
        ASSERT_EQ(drawing->op_udata.size(), 5u);
        EXPECT_EQ(std::any_cast<int>(drawing->op_udata[0]), c.key);
        EXPECT_EQ(std::any_cast<std::string>(drawing->op_udata[4]), c.picture);
        // The data is copied before the callback runs, so both the callback and its argument stay
        // valid even if the screen changes or clears its own list meanwhile. The third entry is
        // the callback itself, and the list it sits in is also what it is given.
        std::vector<std::any> answer = drawing->op_udata;
        std::any_cast<Game::draw_callback&>(answer[2])(answer);
        // The screen has to be gone before the next tap. Otherwise the later check that no drawing
        // screen is open would say nothing about what that tap did.
        ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 300));
        EXPECT_EQ(RecordOf(c.key).state, 1);

        Mark();
        Tap(c.key);
        EXPECT_EQ(Playing(c.key), "touch");
        EXPECT_EQ(PlaysOf("Sounds", c.tapSound), 1);
        StepFor(kTap + 2 * kFrame);
        EXPECT_FALSE(Visible("Drawui")) << "a drawn picture no longer opens the drawing screen";
        EXPECT_EQ(Playing(c.key), "idle2 looped");
    }
}

TEST_F(SceneETest, EveryPropAnswersItsTapWithItsSoundAndWhatFollows) {
    struct Case {
        int key;
        int sound;  // 0: silent
        const char* tap;
        const char* after;
    };
    Enter(StoryState::ShowAll);
    // In the last column "touch" stands for a silent prop that holds the final pose of its tap,
    // and "looped" for a return to the idle. Keys 2 to 4 are tapped in the drawing test, and 13
    // has a test of its own.
    const Case taps[] = {
        {1, 1114, "touch2", "idle looped"}, {9, 1114, "touch", "idle looped"},   {10, 1117, "touch", "idle looped"},
        {16, 1120, "touch", "idle looped"}, {11, 1109, "touch", "idle looped"},  {14, 1109, "touch", "idle looped"},
        {15, 1109, "touch", "idle looped"}, {17, 1109, "touch", "idle looped"},  {18, 1109, "touch", "idle looped"},
        {6, 0, "touch", "touch"},           {7, 0, "touch", "touch"},            {8, 0, "touch", "touch"},
        {12, 0, "touch", "touch"},          {19, 0, "touch", "touch"},
        // The alternating prop swaps its reaction on every tap.
        {5, 1107, "touch", "idle2 looped"}, {5, 1119, "touch2", "idle2 looped"}, {5, 1107, "touch", "idle2 looped"},
    };
    for (const Case& c : taps) {
        SCOPED_TRACE(c.key);
        Mark();
        Tap(c.key);
        Tap(c.key);  // a tap while the last one plays is ignored
        EXPECT_EQ(Playing(c.key), c.tap);
        // The total is taken over all effects, so the ignored second tap would show up here as an
        // extra sound.
        EXPECT_EQ(EffectPlays(), c.sound ? 1 : 0);
        if (c.sound) EXPECT_EQ(PlaysOf("Sounds", c.sound), 1);
        StepFor(kTap + 2 * kFrame);
        EXPECT_EQ(Playing(c.key), c.after);
        EXPECT_FALSE(RecordOf(c.key).isClick);
    }
}

TEST_F(SceneETest, APropWithoutItsTapAnimationStaysBlocked) {
    Enter(StoryState::ShowAll);
    Mark();
    Tap(kUntouchable);
    // The sound plays although the animation is missing, so it does not depend on it. What never
    // comes is the end of the tap, and with it the release of the record.
    EXPECT_EQ(PlaysOf("Sounds", 1118), 1);
    StepFor(1);
    Tap(kUntouchable);
    // There is no new Mark after the first tap, so an unchanged count of 1 means the second tap
    // was silent.
    EXPECT_EQ(PlaysOf("Sounds", 1118), 1) << "the blocked prop answers no more taps";
    EXPECT_TRUE(RecordOf(kUntouchable).isClick);
}

TEST_F(SceneETest, TheBottomPropComesInThreeSecondsIntoItsEntranceAndSoundsBeforeTheShortenedEnd) {
    Enter(StoryState::ReStart);
    engine::TrackEntry* entrance = RecordOf(Scene_E::kBottomKey).ani->state()->GetCurrent(0);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->animation()->name, "ruchang");
    // The entrance is read right after the scene is entered, so the track time is the 3 s skipped
    // plus at most a couple of frames.
    EXPECT_NEAR(entrance->trackTime, 3, 2 * kFrame);
    const double entered = engine::Time::time();
    StepFor(kEntrance);
    std::vector<double> sounds = PlayTimes("Sounds", kEntranceSound);
    ASSERT_EQ(sounds.size(), 7u) << "the three opening props and the four pictures";
    // The sound comes 0.6 s before an entrance ends. For the bottom prop that is 5 - 3 - 0.6 = 1.4
    // s after entering, for the others 4 - 0.6 = 3.4 s, so stepping 4 s catches all seven and the
    // bottom prop's comes first.
    const double shortened = kLongEntrance - 3 - 0.6, full = kEntrance - 0.6;
    EXPECT_NEAR(sounds.front() - entered, shortened, 2 * kFrame);
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i] - entered, full, 2 * kFrame) << i;
    for (int key : scene->initlist) EXPECT_EQ(Playing(key), "idle looped") << key;
    EXPECT_EQ(Playing(2), "ruchang") << "an untraced picture keeps its entrance's last pose";
}

TEST_F(SceneETest, EachStoryStateShowsTheFinishedLandAndWritesTheNextState) {
    struct Case {
        int entered;
        int stored;
        int firstVoice;  // 0: none
    };
    for (const Case& c : {Case{StoryState::GameBack, StoryState::ShowAll, 1134}, Case{StoryState::ShowAll, StoryState::ReStart, 0},
                          Case{StoryState::GameBack_Er, StoryState::GameBack_Er, 1121}}) {
        SCOPED_TRACE(c.entered);
        Scene_E& e = Enter(c.entered);
        EXPECT_EQ(Game::SettingCon::init()->storyestate(), c.stored);
        for (const auto& [key, record] : e.SkeletonList) {
            EXPECT_TRUE(record.obj()->activeSelf()) << key;
            EXPECT_EQ(record.state, 1) << key;
        }
        // The opening props get a single idle here, while after a normal entrance they loop it.
        // The two ways into the scene differ on purpose in this check, so keep them apart when
        // changing the setup.
        for (int key : e.initlist) EXPECT_EQ(Playing(key), "idle") << "an opening prop idles once: " << key;
        for (int key : e.showdraw) EXPECT_EQ(Playing(key), "idle2 looped") << key;
        for (int key : e.showitem) EXPECT_EQ(Playing(key), "idle looped") << key;
        for (int key : e.drawovershow) EXPECT_EQ(Playing(key), "idle looped") << key;
        StepFor(2 * kFrame);
        EXPECT_EQ(PlotSoundPlays(), c.firstVoice ? 1 : 0);
        if (c.firstVoice) EXPECT_EQ(PlaysOf("PlotSounds", c.firstVoice), 1);
        EXPECT_EQ(hud->nextstory_but->activeSelf(), c.entered == StoryState::ShowAll);
        world().DestroyImmediate(e.gameObject());
    }
}

TEST_F(SceneETest, TheStoryShowsTheAnimatedPictureTwiceBetweenTheFriendsAndLeadsIntoTheShapeDoors) {
    Scene_E& e = Enter(StoryState::ShowAll);
    // ShowAll starts no voice of its own, so the lines counted below come from this sequence, and
    // all times run from here.
    e.StartSequence(e.IE_Plot_2());
    StepFor(kFrame);
    engine::GameObject* picture = e.plot1->gameObject();
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_EQ(Showing(e.plot1.get()), "02jing");
    EXPECT_EQ(PlaysOf("PlotSounds", 1105), 1);
    StepFor(7.6 + 0.2 + 3 * kFrame);
    EXPECT_FALSE(picture->activeSelf()) << "it vanishes when the friends step up";
    EXPECT_TRUE(e.yang->gameObject()->activeSelf());
    EXPECT_EQ(Showing(e.yang.get()), "e12");
    // The three waits make 10.3 s, which brings the sequence to a little over 18 s. By then the
    // friends have spoken and the picture is back with its second animation.
    StepFor(4.7 + 2.8 + 2.8 + 4 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1108), 1);
    EXPECT_TRUE(picture->activeSelf()) << "back for the shape friends' story";
    EXPECT_EQ(Showing(e.plot1.get()), "06jing");
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterE);
    // First the 12.8 s of the second animation, then 7 s for the closing lines and the change of
    // scene. The id is checked before and after, so a change that comes too early is caught as
    // well.
    StepFor(12.8 + 7);
    EXPECT_EQ(PlaysOf("PlotSounds", 1120), 1);
    EXPECT_EQ(PlaysOf("PlotSounds", 1121), 1);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterE + 1);
}

TEST_F(SceneETest, AfterTheGameThreePhotosFollowEachOtherTheFirstGrowingAsItFadesIn) {
    Scene_E& e = Enter(StoryState::GameBack);
    engine::GameObject* photos[] = {e.p009_1.get(), e.p009_2.get(), e.p009_3.get()};
    // Asks the three photos afresh on each call, so one comparison shows both which photo is up
    // and that the other two are not.
    auto shown = [&photos] {
        std::vector<bool> on;
        for (engine::GameObject* photo : photos) on.push_back(photo->activeSelf());
        return on;
    };
    // yang's and xiong's close-ups come first.
    StepFor(2.1 + 3.6 + 4 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1136), 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Only a few frames into the fade the scale is still near its start of 0.5, hence the loose
    // 0.02. One second later it must have settled at 0.7 with full alpha, and the tolerance is
    // much tighter.
    EXPECT_NEAR(photos[0]->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_LT(Alpha(photos[0]), 0.1f);
    StepFor(1);
    EXPECT_NEAR(photos[0]->transform()->localScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(Alpha(photos[0]), 1, 1e-3f);
    StepFor(6);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false})) << "the first has faded when the second shows";
    StepFor(4);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(PlaysOf("PlotSounds", 1137), 0);
    // Counted from the first photo the checks fall at about 1, 7, 11 and 13.5 s. The last one is a
    // second past the end of the photos, which leaves time for bao's line to begin.
    StepFor(2.5);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "the last fades 12.5 s after the photos began";
    EXPECT_EQ(PlaysOf("PlotSounds", 1137), 1) << "bao closes the trip";
}

TEST_F(SceneETest, BackFromAGameLeftEarlyTheIrisLeadsIntoTheShapeDoorsAfterSevenSeconds) {
    Enter(StoryState::GameBack_Er);
    // At 6.8 s the iris has already sounded but the scene id is unchanged, and at just over 7 s it
    // has moved on. The closing therefore lies inside the seven seconds and is not added to them.
    StepFor(6.8);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterE);
    EXPECT_EQ(PlaysOf("Sounds", 1147), 1) << "the iris sounds as it closes";
    StepFor(0.2 + 4 * kFrame);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterE + 1);
}

}  // namespace
}  // namespace story_test
