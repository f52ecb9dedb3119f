// The story HUD: home, previous and next chapter and the guard against a
// second scene request, the attention pulse and its 15 s repeat, the photo
// controls and popup of chapter A's booth, the finger hint over a world
// point, chapter F's counter, the debug jumps and what every opening resets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/debug/DebugWindow.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/ui/PhotoGame.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::GameEntry;
using Game::SettingCon;
using Game::StoryuiCon;

// A photo booth that only counts what the HUD asks of it.
class CountingBooth : public Game::PhotoGame {
public:
    // Makes this booth the running one as soon as it exists, so a test has only to declare it
    // before the tap for the HUD's photo buttons to reach it.
    CountingBooth() { StartRunning(); }
    void TakePhoto(engine::Camera* camera, engine::Rect pixels) override {
        // The time is kept along with the camera and the area, so a test can measure the countdown
        // from the tap to the photo.
        photos.push_back({camera, pixels, engine::Time::time()});
    }
    void ChangeCamera() override { ++switches; }
    // Answers that the photo was saved, so the popup can go on to its note.
    bool SavePhoto() override {
        ++saves;
        return true;
    }

    struct Photo {
        engine::Camera* camera;
        engine::Rect pixels;
        double time;
    };
    std::vector<Photo> photos;
    int switches = 0;
    int saves = 0;
};

// Timers are tried at 60 frames a second, at ten, and at one frame a second. The last shows
// whether a timer goes by game time, as one frame then swallows a whole second of it.
constexpr double kFrameLengths[] = {1.0 / 60, 0.1, 1.0};

class StoryuiConTest : public ui_test::UIFormFixture {
protected:
    // Each test gets its own boot. Sounds, events and settings can still change within a test, so
    // the tests mark or reset them where they count.
    void SetUp() override { BootGame(); }

    // Opens the HUD as a scene procedure does on entering `id`, without the
    // scene itself, so that no chapter's script moves the HUD meanwhile.
    void OpenHudIn(int id) {
        // Both ids are set to the same scene, so no scene change is pending; with one pending the
        // HUD's buttons would only play their sound.
        GameEntry::set_NowSceneId(id);
        GameEntry::set_ChangeSceneId(id);
        // An open HUD is closed first, so that the opening really runs again and puts everything
        // back for the new scene.
        if (Visible("Storyui")) Game::UIController::init()->closeui("Storyui");
        ASSERT_TRUE(OpenAndWait("Storyui", "default", std::string("Storyui-data")));
        ASSERT_TRUE(Visible("Storyui"));
        ASSERT_TRUE(StoryuiCon::init);
    }
    // Runs the real scene change to `id`; the HUD is open over it when it returns.
    void EnterScene(int id) {
        // Only asks for the scene; the game's procedures do the changing over the next frames.
        // Waiting for the id and the HUD together keeps a test from using the HUD of the scene
        // being left.
        GameEntry::set_ChangeSceneId(id);
        ASSERT_TRUE(StepUntil([this, id] { return GameEntry::NowSceneId() == id && Visible("Storyui"); }, 600))
            << "scene " << id;
        ASSERT_TRUE(StoryuiCon::init);
    }
    StoryuiCon& hud() { return *StoryuiCon::init; }
    engine::GameObject* Obj(int index) { return FormObject("Storyui", index); }
    bool Shown(int index) { return Obj(index) && Obj(index)->activeInHierarchy(); }
    // Reads x alone, which stands for the whole scale as long as a test only asks for even growth.
    float ScaleOf(int index) { return Obj(index)->transform()->localScale().x; }
    // Steps whole frames until `seconds` of game time have passed since `from`, so it can end up
    // to one frame late: with frames of 1 s, RunTo(0.5) stops at 1.0. The small tolerance keeps
    // rounding in the summed frame times from costing an extra frame, as when twenty frames of 0.1
    // s add up to slightly less than 2.
    void RunTo(double seconds, double from) {
        while (engine::Time::time() - from < seconds - 1e-6) Step();
    }

    void MarkEvents() { eventMark_ = sdk().hostCalls().count(); }
    // Keeps only the "AdjustEvent" calls among the host calls since the mark, in the order they
    // were made, so comparing with a list checks the order too.
    std::vector<std::string> Events() {
        std::vector<std::string> keys;
        for (const Game::HostCall& call : sdk().hostCalls().Since(eventMark_))
            if (call.call == "AdjustEvent") keys.push_back(call.key);
        return keys;
    }
    static Game::XPhoneFun& sdk() { return *GameEntry::plantform()->sdk(); }
    static SettingCon& settings() { return *SettingCon::init(); }
    // SetStoryState writes to the chapter of the running scene. So each story scene, 4 for A up to
    // 14 for F, is made the running one for a moment and the real id is put back after it.
    static void SetAllStates(int state) {
        for (int scene : {4, 6, 8, 10, 12, 14}) {
            const int now = GameEntry::NowSceneId();
            GameEntry::set_NowSceneId(scene);
            settings().SetStoryState(state);
            GameEntry::set_NowSceneId(now);
        }
    }
    // In the order A to F, the same as in the tables of the tests.
    static std::vector<int> AllStates() {
        return {settings().storyastate(), settings().storybstate(), settings().storycstate(),
                settings().storydstate(), settings().storyestate(), settings().storyfstate()};
    }

private:
    size_t eventMark_ = 0;
};

TEST_F(StoryuiConTest, HomeLeavesAMiniGameForItsStoryAndAStoryForTheStartScreen) {
    struct Case {
        int scene;
        int requested;
        std::vector<std::string> events;
        std::vector<int> states;  // chapters A to F afterwards, all 2 before
    };
    // Scene 11 is chapter D's game: home leads to its story, 10, and sets only D, the fourth
    // state, to 3. Scene 5 does the same for chapter A, with story 4 and the first state.
    const Case cases[] = {
        {11, 10, {"LoseCloseD1_Click"}, {2, 2, 2, 3, 2, 2}},
        {5, 4, {"LoseCloseA1_Click"}, {3, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        OpenHudIn(c.scene);
        EXPECT_TRUE(Shown(StoryuiCon::kToMainBut)) << "a mini-game shows its own home button";
        EXPECT_FALSE(Shown(StoryuiCon::kHomeBut));
        // Set after the opening, so nothing the opening does can change it. The 2 differs both
        // from the 3 that leaving a game writes and from the 0 of a chapter started over.
        SetAllStates(2);
        MarkEvents();
        MarkSounds();
        Click(Obj(StoryuiCon::kToMainBut));
        EXPECT_EQ(GameEntry::ChangeSceneId(), c.requested) << c.scene;
        EXPECT_EQ(Events(), c.events) << c.scene;
        EXPECT_EQ(AllStates(), c.states) << c.scene;
        EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kButtonSoundId), 1);
    }

    OpenHudIn(6);
    EXPECT_TRUE(Shown(StoryuiCon::kHomeBut)) << "a story shows the story home button";
    EXPECT_FALSE(Shown(StoryuiCon::kToMainBut));
    // A story's home asks for scene 1 and must send no event and touch no chapter, so all six
    // states have to be 2 still.
    SetAllStates(2);
    MarkEvents();
    Click(Obj(StoryuiCon::kHomeBut));
    EXPECT_EQ(GameEntry::ChangeSceneId(), 1);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(AllStates(), std::vector<int>(6, 2)) << "a story's home keeps the chapters' progress";
}

TEST_F(StoryuiConTest, ChapterButtonsStepByTwoWrapFromFToAAndStartEveryChapterOver) {
    struct Case {
        int scene;
        int button;
        int requested;
        std::vector<std::string> events;
        int FtoA;
    };
    // The step is two ids, as 12 + 2 = 14 and 5 + 2 = 7 show. The ends are exceptions: next from
    // 14 gives 4 and is the one row that sets the F-to-A mark, previous from 4 gives 14, and
    // previous from 5 gives 1, not 3. Events are expected only where next leads to story 6 or 14;
    // reaching 14 backwards sends none.
    const Case cases[] = {
        {14, StoryuiCon::kNextStoryBut, 4, {}, 1},
        {4, StoryuiCon::kLastStoryBut, 14, {}, 0},
        {5, StoryuiCon::kLastStoryBut, 1, {}, 0},
        {5, StoryuiCon::kNextStoryBut, 7, {}, 0},
        {4, StoryuiCon::kNextStoryBut, 6, {"EntersceneB_Event", "EntersceneB_User"}, 0},
        {12, StoryuiCon::kNextStoryBut, 14, {"EntersceneF_Event", "EntersceneF_User"}, 0},
    };
    for (const Case& c : cases) {
        OpenHudIn(c.scene);
        // The opening hides both chapter buttons, so they have to be shown before they can be
        // tapped.
        hud().showlastandnextbut(true);
        // The mark, the curtain and the states are put to other values before each row, so a
        // result left by the row before can't pass for this one's.
        settings().set_storyFtoAstate(0);
        GameEntry::set_loaduiType(0);
        SetAllStates(2);
        MarkEvents();
        Click(Obj(c.button));
        EXPECT_EQ(GameEntry::ChangeSceneId(), c.requested) << "from " << c.scene;
        EXPECT_EQ(Events(), c.events) << "from " << c.scene;
        EXPECT_EQ(settings().storyFtoAstate(), c.FtoA) << "from " << c.scene;
        EXPECT_EQ(GameEntry::loaduiType(), StoryuiCon::kNarratorCurtain) << "the narrator curtain";
        EXPECT_EQ(AllStates(), std::vector<int>(6, 0)) << "from " << c.scene;
    }
}

TEST_F(StoryuiConTest, ATapWhileASceneChangeIsPendingOnlyPlaysItsSound) {
    OpenHudIn(4);
    hud().showlastandnextbut(true);
    MarkEvents();
    MarkSounds();
    Click(Obj(StoryuiCon::kNextStoryBut));
    // The first tap was taken and has already started the chapters over. Setting the states to 2
    // again makes a reset by one of the next three taps visible.
    SetAllStates(2);
    Click(Obj(StoryuiCon::kNextStoryBut));
    Click(Obj(StoryuiCon::kLastStoryBut));
    Click(Obj(StoryuiCon::kHomeBut));
    EXPECT_EQ(GameEntry::ChangeSceneId(), 6);
    EXPECT_EQ(Events(), (std::vector<std::string>{"EntersceneB_Event", "EntersceneB_User"}));
    EXPECT_EQ(AllStates(), std::vector<int>(6, 2)) << "ignored taps reset nothing";
    // Four taps, four sounds: the sound comes before the check for a pending change.
    EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kButtonSoundId), 4);
}

TEST_F(StoryuiConTest, ThePhotoButtonCountsDownOnceAndTakesOnePhotoOfTheWholeScene) {
    OpenHudIn(5);
    for (double frame : kFrameLengths) {
        // A new booth for each frame length, so the counts start from zero.
        CountingBooth booth;
        SetFrameSeconds(frame);
        hud().showorhidenAgame_but(true);
        MarkSounds();
        const double start = engine::Time::time();
        Click(Obj(StoryuiCon::kPhotoBut));
        // The second tap comes two seconds in, with the countdown still running. It must neither
        // take a photo nor start another countdown, which the single countdown sound below
        // confirms.
        RunTo(2, start);
        Click(Obj(StoryuiCon::kPhotoBut));
        EXPECT_TRUE(booth.photos.empty()) << frame;
        EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kShutterSoundId), 0);
        // One frame of slack, because the photo is taken in the first frame at or after the end of
        // the countdown.
        RunTo(StoryuiCon::kCountdownSeconds + frame, start);
        ASSERT_EQ(booth.photos.size(), 1u) << frame;
        EXPECT_NEAR(booth.photos[0].time - start, StoryuiCon::kCountdownSeconds, frame + 1e-6);
        EXPECT_EQ(booth.photos[0].camera, GameEntry::init()->mainCamera());
        // The area is the whole 1580 by 720 screen, not just the part the popup shows later.
        EXPECT_EQ(booth.photos[0].pixels, engine::Rect(0, 0, 1580, 720));
        EXPECT_EQ(PlaysOf("PlotSounds", StoryuiCon::kCountdownPlotSoundId), 1);
        EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kShutterSoundId), 1);
        Click(Obj(StoryuiCon::kPhotoBut));
        // The second countdown starts up to a frame late and may itself end a frame late, hence
        // twice both amounts.
        RunTo(2 * StoryuiCon::kCountdownSeconds + 2 * frame, start);
        EXPECT_EQ(booth.photos.size(), 2u) << "once the photo is taken the button works again";
        Click(Obj(StoryuiCon::kChangeCameraBut));
        EXPECT_EQ(booth.switches, 1);
    }
}

TEST_F(StoryuiConTest, WithoutABoothThePhotoButtonsSayWhyAndStillWorkAgainLater) {
    OpenHudIn(5);
    hud().showorhidenAgame_but(true);
    Click(Obj(StoryuiCon::kPhotoBut));
    // Two frames more than the countdown needs, so its end is certainly reached. Without a booth
    // it must still clear isphoto, or the button would stay blocked for good.
    Step(int(StoryuiCon::kCountdownSeconds * 60) + 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Storyui: no photo game is running to take a photo."));
    EXPECT_FALSE(hud().isphoto);
    Click(Obj(StoryuiCon::kChangeCameraBut));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Storyui: no photo game is running to switch cameras."));
}

TEST_F(StoryuiConTest, APhotoCutShortByTheHudClosingLeavesTheButtonWorkingInTheNextVisit) {
    // Uses real scene changes, since the point is what happens to a countdown when the HUD is
    // closed under it.
    EnterScene(5);
    hud().showorhidenAgame_but(true);
    Click(Obj(StoryuiCon::kPhotoBut));
    // Half a second in, well before the photo is due.
    Step(30);
    EnterScene(4);
    EnterScene(5);
    // Counts in place of the scene's own booth, once that has started.
    ASSERT_TRUE(StepUntil([] { return Game::PhotoGame::Running() != nullptr; }, 60));
    CountingBooth booth;
    hud().showorhidenAgame_but(true);
    Click(Obj(StoryuiCon::kPhotoBut));
    Step(int(StoryuiCon::kCountdownSeconds * 60) + 2);
    // Exactly one photo: a button still waiting for the old countdown would give none, and a
    // countdown that lived on through the two scene changes could give one too many.
    EXPECT_EQ(booth.photos.size(), 1u);
}

TEST_F(StoryuiConTest, ThePopupPopsInAndSavingShowsTheNoteThenShrinksItAwayAsChapterAWon) {
    OpenHudIn(5);
    CountingBooth booth;
    auto photo = std::make_shared<engine::Texture>(158, 72);
    int saves = 0;
    for (double frame : kFrameLengths) {
        SetFrameSeconds(frame);
        // Put back for each frame length, so the 1 seen at the end was written by this round's
        // closing.
        settings().set_storyastate(0);
        hud().show_agame_obj(photo);
        const double start = engine::Time::time();
        EXPECT_TRUE(Shown(StoryuiCon::kAGamePhoto));
        EXPECT_TRUE(Shown(StoryuiCon::kQuestionText));
        EXPECT_FALSE(Shown(StoryuiCon::kTextSaveOk));
        // The popup has to show the very texture it was handed, so the addresses are compared.
        EXPECT_EQ(Obj(StoryuiCon::kShowPhoto)->GetComponent<engine::Image>()->sprite()->texture(), photo.get());
        // The popup is switched on at scale 0, before the first frame, and grows from there.
        EXPECT_EQ(ScaleOf(StoryuiCon::kAGameScale), 0);
        RunTo(StoryuiCon::kPopupSeconds + frame, start);
        EXPECT_NEAR(ScaleOf(StoryuiCon::kAGameScale), 1, 1e-4) << frame;

        Click(Obj(StoryuiCon::kSave));
        const double saved = engine::Time::time();
        // `saves` counts along across the rounds, as the booth lives for the whole test.
        EXPECT_EQ(booth.saves, ++saves);
        EXPECT_TRUE(Shown(StoryuiCon::kTextSaveOk));
        // Once the photo is saved the question and both answers go away together, so it can't be
        // saved twice.
        EXPECT_FALSE(Shown(StoryuiCon::kQuestionText));
        EXPECT_FALSE(Shown(StoryuiCon::kSave));
        EXPECT_FALSE(Shown(StoryuiCon::kCancel));
        // One frame before the note's time is up the popup must still be at full size and chapter
        // A not yet counted.
        RunTo(StoryuiCon::kSavedNoteSeconds - frame, saved);
        EXPECT_NEAR(ScaleOf(StoryuiCon::kAGameScale), 1, 1e-4) << "the note stays 2 s; " << frame;
        EXPECT_EQ(settings().storyastate(), 0);
        // A frame of 1 s can jump over the half-way moment, so the shrinking is looked at only
        // with the shorter frames.
        if (frame < 0.5) {
            RunTo(StoryuiCon::kSavedNoteSeconds + StoryuiCon::kPopupSeconds / 2, saved);
            EXPECT_EQ(settings().storyastate(), 1) << "closing counts chapter A's game as played";
            EXPECT_TRUE(Shown(StoryuiCon::kAGamePhoto)) << "still shrinking";
            EXPECT_TRUE(hud().closestate);
        }
        // When the shrinking is over, closestate has to be false again, or the next popup couldn't
        // be closed.
        RunTo(StoryuiCon::kSavedNoteSeconds + StoryuiCon::kPopupSeconds + frame, saved);
        EXPECT_EQ(settings().storyastate(), 1);
        EXPECT_FALSE(Shown(StoryuiCon::kAGamePhoto)) << frame;
        EXPECT_FALSE(hud().closestate);
    }
}

TEST_F(StoryuiConTest, CancelAndCloseShrinkThePopupAtOnceAndOneClosingAtATime) {
    OpenHudIn(5);
    for (int button : {StoryuiCon::kCancel, StoryuiCon::kClose}) {
        hud().show_agame_obj(std::make_shared<engine::Texture>(4, 4));
        // 60 frames let the popup finish growing before it is told to shrink.
        Step(60);
        Click(Obj(button));
        // A second closing while the first is under way must be ignored; closestate is what marks
        // it as under way.
        Click(Obj(StoryuiCon::kClose));
        EXPECT_TRUE(hud().closestate);
        // The popup is seen clearly smaller after 48 frames and hidden after 61, so the second tap
        // hasn't set the shrinking back to its start.
        Step(48);
        EXPECT_LT(ScaleOf(StoryuiCon::kAGameScale), 0.8f) << "shrinking";
        Step(13);
        EXPECT_FALSE(Shown(StoryuiCon::kAGamePhoto)) << button;
        EXPECT_FALSE(hud().closestate);
    }
}

TEST_F(StoryuiConTest, TheAttentionPulseRestsTheButtonsAndRepeatsEvery15sUntilTheHudCloses) {
    OpenHudIn(6);
    for (double frame : kFrameLengths) {
        SetFrameSeconds(frame);
        // The second argument asks for the pulse; without it the buttons are only shown.
        hud().showlastandnextbut(true, true);
        const double start = engine::Time::time();
        struct Expect {
            double at;
            float last, next;  // NaN: still pulsing, neither at rest
        };
        // NaN can't be mistaken for a real scale. As it is equal to nothing, itself included, the
        // loop has to ask with isnan.
        const float pulsing = NAN;
        // Times half a second from any start or end, so that a frame of up to 1 s lands on the same side.
        const Expect table[] = {{0.5, pulsing, pulsing}, {6.5, 0.6f, 0.8f},      {13.5, 0.6f, 0.8f},
                                {15.5, pulsing, pulsing}, {21.5, 0.6f, 0.8f},    {30.5, pulsing, pulsing}};
        for (const Expect& e : table) {
            RunTo(e.at, start);
            if (std::isnan(e.last)) {
                // In mid-pulse the exact size depends on the frame length, so it is only checked
                // that neither button has its resting size.
                EXPECT_NE(ScaleOf(StoryuiCon::kLastStoryBut), 0.6f) << frame << " at " << e.at;
                EXPECT_NE(ScaleOf(StoryuiCon::kNextStoryBut), 0.8f) << frame << " at " << e.at;
            } else {
                EXPECT_FLOAT_EQ(ScaleOf(StoryuiCon::kLastStoryBut), e.last) << frame << " at " << e.at;
                EXPECT_FLOAT_EQ(ScaleOf(StoryuiCon::kNextStoryBut), e.next) << frame << " at " << e.at;
            }
        }
        // Closed half a second into the third pulse, the hardest moment: a pulse is running and
        // its repeat is still to come. Both have to end here.
        Game::UIController::init()->closeui("Storyui");
        EXPECT_FALSE(hud().showbutani);
        Game::UIController::init()->openui("Storyui", "default", std::string("Storyui-data"));
        // The buttons are shown again without a pulse. By 60 s a repeat that outlived the closing
        // would have come due at 45 s and moved them.
        hud().showlastandnextbut(true);
        RunTo(60, start);
        EXPECT_FLOAT_EQ(ScaleOf(StoryuiCon::kLastStoryBut), 0.6f) << "no pulse after the HUD closed; " << frame;
        EXPECT_FLOAT_EQ(ScaleOf(StoryuiCon::kNextStoryBut), 0.8f);
    }
}

TEST_F(StoryuiConTest, AskingForThePulseAgainRestartsTheOne15sRepeat) {
    OpenHudIn(6);
    for (double frame : kFrameLengths) {
        SetFrameSeconds(frame);
        hud().showlastandnextbut(true, true);
        const double start = engine::Time::time();
        RunTo(5.5, start);
        // Asked for again at about 5.5 s, so the one repeat is due at about 20.5 s. A repeat left
        // from the first call would start at 15 s and show at the 15.5 s look; the new one has to
        // be under way by 21.5 s.
        hud().Set_butAni(true);
        // One repeat, 15 s after the second call: at rest at 15.5 and 19.5, pulsing again by 21.5.
        for (double at : {15.5, 19.5}) {
            RunTo(at, start);
            EXPECT_FLOAT_EQ(ScaleOf(StoryuiCon::kLastStoryBut), 0.6f) << frame << " at " << at;
        }
        RunTo(21.5, start);
        EXPECT_NE(ScaleOf(StoryuiCon::kLastStoryBut), 0.6f) << frame;
        // Hides the buttons and clears the pulse, then lets the time run on, so nothing from this
        // round reaches into the next frame length.
        hud().showlastandnextbut(false);
        hud().showbutani = false;
        RunTo(60, start);
    }
}

TEST_F(StoryuiConTest, ChapterButtonsLoopTheirOwnAnimationOnlyWhileShown) {
    OpenHudIn(6);
    // An entry on track 0 counts as playing. A button without a skeleton, or with one that has no
    // state yet, counts as not playing.
    auto looping = [this](int index) {
        auto* graphic = Obj(index)->GetComponent<engine::SkeletonGraphic>();
        engine::TrackEntry* track = graphic && graphic->state() ? graphic->state()->GetCurrent(0) : nullptr;
        return track != nullptr;
    };
    EXPECT_FALSE(Shown(StoryuiCon::kNextStoryBut));
    // Shows the next button alone. The false leaves out the tip, and with it the pulse.
    hud().show_right_but(true, false);
    EXPECT_TRUE(Shown(StoryuiCon::kNextStoryBut));
    EXPECT_FALSE(Shown(StoryuiCon::kLastStoryBut));
    EXPECT_TRUE(looping(StoryuiCon::kNextStoryBut));
    EXPECT_FALSE(hud().showbutani) << "no pulse without the tip";
    hud().showlastandnextbut(false);
    EXPECT_FALSE(Shown(StoryuiCon::kNextStoryBut));
    // Hiding must also empty the track, so the animation doesn't run on unseen.
    EXPECT_FALSE(looping(StoryuiCon::kNextStoryBut));
}

TEST_F(StoryuiConTest, EveryOpeningHidesWhatTheLastSceneShowed) {
    // The setting for new players decides whether the chapter switch button is there after an
    // opening, so both values are tried.
    for (int newPlayer : {0, 1}) {
        EnterScene(4);
        settings().set_isNewPlayer(newPlayer);
        // From here to the popup everything a scene can switch on is switched on, so the next
        // opening has each of them to hide.
        hud().showlastandnextbut(true, true);
        hud().showorHideBut(true);
        hud().showorhidenAgame_but(true);
        hud().Show_fgamenums(3, true);
        hud().Show_DrawlineTips(true, 0, 0);
        hud().show_agame_obj(std::make_shared<engine::Texture>(4, 4));
        // The real change to the next story opens the HUD anew, and that opening has to clear what
        // was left.
        EnterScene(6);
        for (int index : {StoryuiCon::kLastStoryBut, StoryuiCon::kNextStoryBut, StoryuiCon::kAGameButs,
                          StoryuiCon::kFGameNums, StoryuiCon::kDrawLineTips, StoryuiCon::kAGamePhoto})
            EXPECT_FALSE(Shown(index)) << index;
        EXPECT_FALSE(hud().showbutani);
        // The button was shown by hand in scene 4, so its state in scene 6 must come from the
        // setting: hidden with 0, shown with 1.
        EXPECT_EQ(Shown(StoryuiCon::kChangeStoryBut), newPlayer == 1);
        EXPECT_TRUE(Shown(StoryuiCon::kHomeBut));
    }
}

TEST_F(StoryuiConTest, ChapterFsCounterShowsItsNumber) {
    OpenHudIn(15);
    hud().Show_fgamenums(12, true);
    EXPECT_TRUE(Shown(StoryuiCon::kFGameNums));
    EXPECT_EQ(Obj(StoryuiCon::kFNums)->GetComponent<engine::Text>()->text, "12");
    // The number may be handed over together with false; the counter is hidden all the same.
    hud().Show_fgamenums(13, false);
    EXPECT_FALSE(Shown(StoryuiCon::kFGameNums));
}

TEST_F(StoryuiConTest, TheDebugJumpsFollowTheDebugWindowAndJumpWithoutASound) {
    EnterScene(4);
    framework::DebugWindow& debug = *GameEntry::Debugger();
    // Set explicitly, so the test doesn't depend on how the debug window starts. The HUD follows
    // the window in its own update, hence a step after each change.
    debug.set_activeWindow(false);
    Step();
    for (int i = 0; i < StoryuiCon::kDebugButCount; ++i) EXPECT_FALSE(Shown(StoryuiCon::kFirstDebugBut + i));
    debug.set_activeWindow(true);
    Step();
    for (int i = 0; i < StoryuiCon::kDebugButCount; ++i) {
        engine::GameObject* button = Obj(StoryuiCon::kFirstDebugBut + i);
        EXPECT_TRUE(Shown(StoryuiCon::kFirstDebugBut + i));
        // The labels come from the table of jumps in the same order as the buttons, so button i
        // must carry the name of jump i.
        EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->text, StoryuiCon::DebugJumps()[size_t(i)].buttonName);
    }
    GameEntry::set_ChangeSceneId(8);  // a change already asked for does not stop a jump
    MarkSounds();
    // The eighth button is the jump to "Dgame", scene 11. It replaces the 8 already asked for,
    // where a chapter button would have been ignored.
    Click(Obj(StoryuiCon::kFirstDebugBut + 7));
    EXPECT_EQ(GameEntry::ChangeSceneId(), 11) << "Dgame";
    EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kButtonSoundId), 0);
    ASSERT_TRUE(StepUntil([] { return GameEntry::NowSceneId() == 11; }, 600));
    // The debug window is still active, so the newly opened HUD has to show the jumps again by
    // itself.
    EXPECT_TRUE(Shown(StoryuiCon::kFirstDebugBut)) << "still open in the next scene";
    debug.set_activeWindow(false);
    Step();
    EXPECT_FALSE(Shown(StoryuiCon::kFirstDebugBut));
}

TEST_F(StoryuiConTest, TheFingerHintLandsOverTheWorldPointAndGoesAfter4s) {
    OpenHudIn(6);
    GameEntry& entry = *GameEntry::init();
    const engine::Vector2 points[] = {{3, -2}, {-6.5f, 3.2f}, {0, 0}};
    for (double frame : kFrameLengths) {
        SetFrameSeconds(frame);
        for (engine::Vector2 p : points) {
            hud().Show_DrawlineTips(true, p.x, p.y);
            const double start = engine::Time::time();
            ASSERT_TRUE(Shown(StoryuiCon::kDrawLineTips));
            // The hint is drawn by the UI camera and the point by the main camera, so their world
            // positions can't be compared. Each is projected to the screen by its own camera, and
            // there they have to meet within half a pixel.
            const engine::Vector3 want = entry.mainCamera()->WorldToScreenPoint({p.x, p.y, 0});
            const engine::Vector3 got =
                entry.UICamera()->WorldToScreenPoint(Obj(StoryuiCon::kDrawLineTips)->transform()->position());
            EXPECT_NEAR(got.x, want.x, 0.5f) << p.x << "," << p.y;
            EXPECT_NEAR(got.y, want.y, 0.5f) << p.x << "," << p.y;
            auto* finger = Obj(StoryuiCon::kFingerAni)->GetComponent<engine::SkeletonGraphic>();
            ASSERT_TRUE(finger->state()->GetCurrent(0));
            EXPECT_EQ(finger->state()->GetCurrent(0)->animation()->name, StoryuiCon::kFingerAnimation);
            // Looks one frame before the end of the hint's time and one frame after it, which
            // holds for each of the three frame lengths.
            RunTo(StoryuiCon::kTipsSeconds - frame, start);
            EXPECT_TRUE(Shown(StoryuiCon::kDrawLineTips)) << frame;
            RunTo(StoryuiCon::kTipsSeconds + frame, start);
            EXPECT_FALSE(Shown(StoryuiCon::kDrawLineTips)) << frame;
        }
    }
    SetFrameSeconds(1.0 / 60);
    hud().Show_DrawlineTips(true, 1, 1);
    Step(60);
    hud().Show_DrawlineTips(true, 2, 2);
    // 60 + 210 = 270 frames after the first hint, 4.5 s, but only 3.5 s after the second. Had the
    // first hint's timer lived on, it would have hidden the finger at frame 240.
    Step(4 * 60 - 30);
    EXPECT_TRUE(Shown(StoryuiCon::kDrawLineTips)) << "a new hint gets its own 4 s";
    // Hiding by hand doesn't wait for the 4 s; the position passed along is of no use then.
    hud().Show_DrawlineTips(false, 0, 0);
    EXPECT_FALSE(Shown(StoryuiCon::kDrawLineTips)) << "hidden at once";
}

TEST_F(StoryuiConTest, TheChapterSwitchButtonAsksForTheChapterSwitch) {
    OpenHudIn(4);
    // The button is shown by hand, because whether an opening shows it depends on the setting for
    // new players.
    hud().showorHideBut(true);
    MarkSounds();
    Click(Obj(StoryuiCon::kChangeStoryBut));
    Step(3);
    EXPECT_EQ(PlaysOf("Sounds", StoryuiCon::kButtonSoundId), 1);
    // Either outcome proves that the button asked for the right form: the screen is up, or the log
    // names its prefab as the one that couldn't be opened. The HUD has to stay open below it in
    // both cases.
    EXPECT_TRUE(Visible("changestoryui") ||
                log.Has(engine::LogLevel::Error, "Can not open UI form 'Assets/Game/Res/UI/changestoryui.prefab'"));
    EXPECT_TRUE(Visible("Storyui"));
}

}  // namespace
