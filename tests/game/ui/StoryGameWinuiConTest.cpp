// The win screen after a mini-game: the chapter's award by the running
// scene, its animations in the player's language, the tap area only after
// the award has been seen for a while, chapter F's stars for the perfect
// taps, and a close that shrinks the box once and calls the game back once,
// after the screen is gone.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/ScreenPoint.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/core/GameEntry.h"
#include "game/games/MiniGameComm.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::GameEntry;
using Game::StoryGameWinuiCon;
using List = std::vector<std::any>;

// Ids of the running scene, by which the screen chooses its award: 7 gives the skin cj_b, while 15
// picks one of eight skins by the award index in the list.
constexpr int kChapterBGame = 7;
constexpr int kChapterFGame = 15;
constexpr const char* kForm = "StoryGameWinui";

// Most tests go Boot, Open, then step through the award's timetable. The callback handed over in
// Open writes into calledBack, so a test can see how often the game was called, with which list,
// and whether the screen was still up.
class StoryGameWinuiConTest : public ui_test::UIFormFixture {
protected:
    // What the game got back: the list, and whether the screen was still up then.
    struct CallBack {
        List list;
        bool screenVisible;
    };

    void Boot(const std::string& lang = "en-US") {
        BootGame(lang);
        // Marked after the boot, so the start screen's sounds don't count.
        MarkSounds();
    }
    // Opens the screen in `sceneId` with the game's list [name, callback, more...].
    // The running scene, as the game's procedures leave it: no change pending.
    static void InScene(int sceneId) {
        // Both ids are set alike because a different ChangeSceneId would be taken as a request,
        // and the procedures would start leaving the scene.
        GameEntry::set_NowSceneId(sceneId);
        GameEntry::set_ChangeSceneId(sceneId);
    }
    void Open(int sceneId, List more = {}, std::string game = "bgame") {
        InScene(sceneId);
        // The order matters, as the screen reads the list by position: the name at 0, the callback
        // at 1, and the game's own numbers from 2 on. Open(kChapterBGame, {1}) thus gives three
        // entries.
        List list{std::move(game), Game::gamewinui_calback([this](List& l) {
                      // Visibility is read inside the callback, at the very moment the game is
                      // called; read afterwards it would say nothing about the order.
                      calledBack.push_back({l, Visible(kForm)});
                  })};
        for (std::any& entry : more) list.push_back(std::move(entry));
        // Only the first opening in a boot has to load the form and wait for it. Later ones find
        // the form already there and open it directly.
        if (Form(kForm))
            Game::UIController::init()->openui(kForm, "default", list);
        else
            ASSERT_TRUE(OpenAndWait(kForm, "default", list));
        ASSERT_TRUE(Visible(kForm));
    }
    // Turns seconds into frames of 1/60 s, rounded to the nearest: 0.2 s gives 12 frames, 1.1 s
    // gives 66. Without the half added, a float slightly below a whole number would lose a frame.
    void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
    engine::GameObject* Obj(int index) { return FormObject(kForm, index); }
    engine::SkeletonGraphic& Award() {
        return *Obj(StoryGameWinuiCon::kShowAni)->GetComponent<engine::SkeletonGraphic>();
    }
    std::string Skin() { return Award().skeleton()->skin()->name(); }
    // Gives an empty string when track 0 is empty, which matches none of the expected clip names.
    std::string Playing() {
        const engine::TrackEntry* entry = Award().state()->GetCurrent(0);
        return entry ? entry->animation()->name : "";
    }
    bool TapAreaShown() { return Obj(StoryGameWinuiCon::kClickCheck)->activeInHierarchy(); }
    float BoxScale() { return Obj(StoryGameWinuiCon::kScalObj)->transform()->localScale().x; }
    // Finger 0 down and up in the middle of the screen, where the award is.
    void TapTheMiddle() {
        // Goes through the input system instead of clicking an object, so what lies under the
        // finger decides whether the tap does anything. That is how the test can tell whether the
        // tap area is really up.
        const engine::Vector2 middle = automation::ScreenPointOf(*Obj(StoryGameWinuiCon::kShowAni)).value();
        engine::InputSystem& input = *app().engine().GetSystem<engine::InputSystem>();
        input.PointerDown(0, middle);
        // A frame between down and up lets the game see the press before the release.
        Step();
        input.PointerUp(0, middle);
        Step();
    }
    // The stars are the children of kFTittle, in child order. They are collected anew at each
    // call.
    std::vector<engine::Image*> Stars() {
        std::vector<engine::Image*> stars;
        engine::Transform* parent = Obj(StoryGameWinuiCon::kFTittle)->transform();
        for (int i = 0; i < parent->childCount(); ++i)
            stars.push_back(parent->GetChild(i)->gameObject()->GetComponent<engine::Image>());
        return stars;
    }
    int WhiteStars() {
        int white = 0;
        // The comparison is added as 0 or 1. A star counts only when it is both shown and white; a
        // grey one, or a white one that is hidden, adds nothing.
        for (engine::Image* star : Stars()) white += star->gameObject()->activeInHierarchy() && star->color() == engine::Color::white();
        return white;
    }
    // Counts the reports of a passed level since `mark`, a position in the host's call list taken
    // earlier with count().
    int PassLevelEvents(size_t mark) {
        int n = 0;
        for (const Game::HostCall& call : GameEntry::plantform()->sdk()->hostCalls().Since(mark))
            n += call.key == "Pass_level_Click";
        return n;
    }

    std::vector<CallBack> calledBack;
};

TEST_F(StoryGameWinuiConTest, AQuickDoubleTapShrinksTheBoxOnceAndCallsBackOnceAfterTheScreenIsGone) {
    Boot();
    Open(kChapterBGame, {std::any(1)});
    EXPECT_EQ(PlaysOf("Sounds", StoryGameWinuiCon::kOpenSoundId), 1);
    // A tenth of a second past the delay, so that the tap area is up when the taps come.
    StepSeconds(StoryGameWinuiCon::kTapAfterSeconds + 0.1f);
    const size_t events = GameEntry::plantform()->sdk()->hostCalls().count();
    MarkSounds();
    Click(Obj(StoryGameWinuiCon::kClickCheck));
    Click(Obj(StoryGameWinuiCon::kClickCheck));
    // The closing is looked at 0.2 s, 0.8 s and 1.2 s after the taps: first above normal size,
    // then below three quarters, then gone. The third tap falls into the swelling part, where a
    // restarted animation would still be too large at the second look.
    StepSeconds(0.2f);
    EXPECT_GT(BoxScale(), 1) << "the ease first swells the box a little";
    Click(Obj(StoryGameWinuiCon::kClickCheck));
    StepSeconds(0.6f);
    EXPECT_LT(BoxScale(), 0.75f);
    EXPECT_TRUE(calledBack.empty()) << "still shrinking";
    StepSeconds(0.4f);
    EXPECT_FALSE(Visible(kForm));
    ASSERT_EQ(calledBack.size(), 1u);
    // The game must not be called while the award still covers it, since it may go on at once.
    EXPECT_FALSE(calledBack[0].screenVisible);
    // The game gets its own list back whole: name, callback and the one extra number.
    ASSERT_EQ(calledBack[0].list.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(calledBack[0].list[0]), "bgame");
    EXPECT_EQ(std::any_cast<int>(calledBack[0].list[2]), 1);
    EXPECT_FLOAT_EQ(BoxScale(), 1) << "ready for the next win";
    EXPECT_EQ(PlaysOf("Sounds", StoryGameWinuiCon::kCloseSoundId), 1);
    EXPECT_EQ(PassLevelEvents(events), 1);
    // Two more seconds would bring out a second callback left over from one of the extra taps.
    StepSeconds(2);
    EXPECT_EQ(calledBack.size(), 1u);
}

// The early tap is followed by 1.1 s of waiting, the same time in which the later tap closes the
// screen. So a screen still open then proves that the early tap was dropped and not merely slow to
// act.
TEST_F(StoryGameWinuiConTest, ATapBeforeTheDelayDoesNothingAndOneAfterItCloses) {
    struct Case {
        int scene;
        float delay;
    };
    Boot();
    for (const Case c : {Case{kChapterBGame, StoryGameWinuiCon::kTapAfterSeconds},
                         Case{kChapterFGame, StoryGameWinuiCon::kRhythmGameTapAfterSeconds}}) {
        SCOPED_TRACE(c.scene);
        // The game is booted only once for both scenes, so the first scene's callback has to be
        // forgotten here.
        calledBack.clear();
        Open(c.scene, {std::any(4), std::any(0), std::any(1)});
        // This stops 0.2 s before the delay ends; the 1.1 s after the tap then carry the time past
        // it and the tap area appears.
        StepSeconds(c.delay - 0.2f);
        EXPECT_FALSE(TapAreaShown());
        TapTheMiddle();
        StepSeconds(1.1f);
        EXPECT_TRUE(Visible(kForm));
        EXPECT_TRUE(calledBack.empty());
        EXPECT_TRUE(TapAreaShown());
        TapTheMiddle();
        StepSeconds(1.1f);
        EXPECT_FALSE(Visible(kForm));
        EXPECT_EQ(calledBack.size(), 1u);
    }
}

TEST_F(StoryGameWinuiConTest, ChapterFLightsOneStarForEveryTwoPerfectTapsBetweenOneAndFive) {
    // Half the perfect taps, rounded down and held between 1 and 5: 0 to 3 give 1, 4 and 5 give 2,
    // 7 gives 3, 10 gives 5. Even a player without a perfect tap gets one star.
    const int expected[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    Boot();
    for (int perfect = 0; perfect <= 10; ++perfect) {
        SCOPED_TRACE(perfect);
        Open(kChapterFGame, {std::any(perfect), std::any(0), std::any(1)}, "fgame");
        EXPECT_FALSE(Obj(StoryGameWinuiCon::kFGameObj)->activeSelf()) << "no stars before the award idles";
        // Just after the award goes over to its idle clip the five stars are there, but none is
        // lit yet.
        StepSeconds(StoryGameWinuiCon::kIdleAfterSeconds + 0.1f);
        ASSERT_EQ(Stars().size(), 5u);
        EXPECT_EQ(WhiteStars(), 0) << "all five start grey";
        EXPECT_FALSE(Obj(StoryGameWinuiCon::kShowName)->activeSelf());
        MarkSounds();
        // 1.4 s leaves room for up to five stars to light up one after the other, each with its
        // own sound.
        StepSeconds(0.2f * 7);
        EXPECT_EQ(WhiteStars(), expected[perfect]);
        EXPECT_EQ(PlaysOf("Sounds", StoryGameWinuiCon::kStarSoundId), expected[perfect]);
        for (engine::Image* star : Stars()) {
            EXPECT_TRUE(star->gameObject()->activeSelf());
            // The stars that weren't earned stay on show in grey, 82 of 255, instead of being
            // hidden.
            if (star->color() != engine::Color::white()) EXPECT_NEAR(star->color().r, 82 / 255.0f, 1e-6f);
        }
        // Closed from outside rather than by a tap, so a round needn't wait for the tap area, and
        // the next one opens from a closed screen.
        Game::UIController::init()->closeui(kForm, std::string());
    }
}

TEST_F(StoryGameWinuiConTest, EachChapterHasItsAwardAndChapterFOnePerAwardIndex) {
    struct Case {
        int scene;
        int awardIndex;
        const char* skin;
    };
    // The award index isn't the number in the skin's name: index 0 is cj_f4, index 4 is cj_f1.
    // Outside chapter F the scene alone decides, and scene 5, which has no award of its own, gets
    // chapter B's.
    const Case cases[] = {{7, 0, "cj_b"},  {9, 0, "cj_c"},  {11, 0, "cj_d"}, {13, 0, "cj_e"}, {5, 0, "cj_b"},
                          {15, 0, "cj_f4"}, {15, 1, "cj_f8"}, {15, 2, "cj_f2"}, {15, 3, "cj_f6"}, {15, 4, "cj_f1"},
                          {15, 5, "cj_f3"}, {15, 6, "cj_f5"}, {15, 7, "cj_f7"}};
    for (const Case& c : cases) {
        // The award index is the entry at position 3. AwardFor only reads the scene, the list and
        // the language, so it is asked here before any game is booted.
        const List list{std::string("game"), std::any(), std::any(0), std::any(c.awardIndex), std::any(1)};
        EXPECT_EQ(StoryGameWinuiCon::AwardFor(c.scene, list, "zh").skin, c.skin) << c.scene << " " << c.awardIndex;
    }
    Boot();
    // The second half holds the names against the real skeleton file; a skin or clip renamed there
    // would otherwise leave the award empty with the table above still passing.
    const auto data = engine::SkeletonDataCache::Get("Assets/Game/Res/Spine/storygamewinui.json");
    ASSERT_TRUE(data);
    for (const char* skin : {"cj_b", "cj_c", "cj_d", "cj_e", "cj_f1", "cj_f2", "cj_f3", "cj_f4", "cj_f5", "cj_f6",
                             "cj_f7", "cj_f8"})
        EXPECT_TRUE(data->FindSkin(skin)) << skin;
    for (const char* animation : {"touch_zhcn", "idle_zhcn", "touch_en", "idle_en", "touch_f", "idle_f"})
        EXPECT_TRUE(data->FindAnimation(animation)) << animation;
}

TEST_F(StoryGameWinuiConTest, TheAwardJumpsInThenIdlesInThePlayersLanguageExceptInChapterF) {
    struct Case {
        const char* lang;
        int scene;
        const char* skin;
        const char* touch;
        const char* idle;
    };
    const Case cases[] = {{"en-US", 9, "cj_c", "touch_en", "idle_en"},
                          {"en-US", 15, "cj_f1", "touch_f", "idle_f"},
                          {"zh-CN", 11, "cj_d", "touch_zhcn", "idle_zhcn"},
                          {"zh-CN", 15, "cj_f1", "touch_f", "idle_f"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.scene));
        Boot(c.lang);
        // The 4 at position 3 is the award index, which gives cj_f1 in scene 15. In the other
        // chapters it must make no difference.
        Open(c.scene, {std::any(3), std::any(4), std::any(1)});
        EXPECT_TRUE(Obj(StoryGameWinuiCon::kShowAni)->activeInHierarchy());
        EXPECT_EQ(Skin(), c.skin);
        EXPECT_EQ(Playing(), c.touch);
        // Looks 0.1 s before and 0.1 s after the change to the idle clip, so a change that comes
        // clearly too early or too late is caught.
        StepSeconds(StoryGameWinuiCon::kIdleAfterSeconds - 0.1f);
        EXPECT_EQ(Playing(), c.touch);
        StepSeconds(0.2f);
        EXPECT_EQ(Playing(), c.idle);
        EXPECT_TRUE(Award().state()->GetCurrent(0)->loop);
    }
}

TEST_F(StoryGameWinuiConTest, TheHiddenCloseButtonNeverShowsAndAListWithoutACallbackStillCloses) {
    Boot();
    InScene(kChapterBGame);
    // The place of the callback holds a string here. The screen has to notice that it is no
    // callback, close all the same and log no error.
    ASSERT_TRUE(OpenAndWait(kForm, "default", List{std::string("bgame"), std::string("no callback")}));
    EXPECT_FALSE(Obj(StoryGameWinuiCon::kCloseBut)->activeSelf());
    StepSeconds(StoryGameWinuiCon::kTapAfterSeconds + 0.1f);
    EXPECT_FALSE(Obj(StoryGameWinuiCon::kCloseBut)->activeSelf());
    Click(Obj(StoryGameWinuiCon::kClickCheck));
    StepSeconds(1.1f);
    EXPECT_FALSE(Visible(kForm));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
