// The chapter switch: it slides in and out; from the story HUD it only opens
// and closes, from chapter A it plays the home music, points at a chapter and
// points again after every 17 s that the child leaves it alone; its dimmed
// board keeps taps off the HUD beneath; a chapter button starts its chapter
// behind the narrator's curtain, the running one too.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/automation/ScreenPoint.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/core/SoundPlayLog.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/changestoryuiCon.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::changestoryuiCon;
using Game::GameEntry;

class changestoryuiConTest : public ui_test::UIFormFixture {
protected:
    // Boots afresh on every call, so tests may call it in a loop. The chapter states are set to 1
    // and 2 first so that StatesReset can tell whether opening zeroed them, and the sound mark
    // comes before opening so that sounds played by it are counted. An empty list stands for the
    // HUD; one holding kFromChapterA stands for chapter A.
    void Open(std::vector<std::any> list) {
        BootGame();
        Game::SettingCon::init()->set_storybstate(1);
        Game::SettingCon::init()->set_storyestate(2);
        MarkSounds();
        ASSERT_TRUE(OpenAndWait("changestoryui", "default", list));
    }
    engine::GameObject* Obj(int index) { return FormObject("changestoryui", index); }
    // The panel's x tells how far the slide has come: 345 is fully out, -790 fully in.
    float PanelX() { return static_cast<engine::RectTransform*>(Obj(changestoryuiCon::kPanel)->transform())->anchoredPosition.x; }
    bool TipsShown() { return Obj(changestoryuiCon::kTips)->activeInHierarchy(); }
    bool StatesReset() {
        Game::SettingCon& s = *Game::SettingCon::init();
        return s.storybstate() == 0 && s.storyestate() == 0;
    }
    Game::Donothing_Tips& Idle() { return *GameEntry::Donothing_tips(); }
    // Finger 0 down on the object's middle for a frame, then up, as a child taps.
    void TapOnScreen(const engine::GameObject& obj) {
        const std::optional<engine::Vector2> at = automation::ScreenPointOf(obj);
        ASSERT_TRUE(at);
        engine::InputSystem& input = *app().engine().GetSystem<engine::InputSystem>();
        input.PointerDown(0, *at);
        // The frame between down and up lets the game see the press before the release.
        Step();
        input.PointerUp(0, *at);
        Step();
    }
    // Collects the distinct keys sent since the mark; repeats and order are lost.
    std::set<std::string> HostKeys(size_t mark) {
        std::set<std::string> keys;
        for (const Game::HostCall& call : GameEntry::plantform()->sdk()->hostCalls().Since(mark)) keys.insert(call.key);
        return keys;
    }
};

TEST_F(changestoryuiConTest, FromTheHudItSlidesInWithNoHintNoMusicAndNoIdlePrompt) {
    Open({});
    EXPECT_FLOAT_EQ(PanelX(), 345);
    // Thirty frames in, the panel is still between its two ends; after 65 it has arrived. Other
    // tests step 65 for the same reason.
    Step(30);
    EXPECT_LT(PanelX(), 345);
    EXPECT_GT(PanelX(), -790);
    Step(35);
    EXPECT_FLOAT_EQ(PanelX(), -790);
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(PlaysOf("Sounds", changestoryuiCon::kMusicId), 0);
    EXPECT_EQ(PlaysOf("PlotSounds", changestoryuiCon::kTipsPlotSoundId), 0);
    EXPECT_FALSE(Idle().watching());
    EXPECT_FALSE(StatesReset()) << "opening alone resets nothing";
}

TEST_F(changestoryuiConTest, FromTheHudTheCloseButtonOnlySlidesItOut) {
    Open({});
    Step(65);
    // Kept to prove that closing asks for no scene: the id must be unchanged and no change
    // pending.
    const int requested = GameEntry::ChangeSceneId();
    Click(Obj(changestoryuiCon::kCloseBut));
    Step(30);
    EXPECT_TRUE(Visible("changestoryui")) << "still sliding out";
    Step(35);
    EXPECT_FALSE(Visible("changestoryui"));
    EXPECT_FLOAT_EQ(PanelX(), 345);
    EXPECT_EQ(GameEntry::ChangeSceneId(), requested);
    EXPECT_FALSE(GameEntry::ChangeScene());
}

TEST_F(changestoryuiConTest, FromChapterAItResetsTheChaptersPlaysMusicAndPointsAtOnce) {
    Open({std::any(changestoryuiCon::kFromChapterA)});
    EXPECT_TRUE(StatesReset());
    EXPECT_EQ(PlaysOf("Sounds", changestoryuiCon::kMusicId), 1);
    EXPECT_EQ(PlaysOf("PlotSounds", changestoryuiCon::kTipsPlotSoundId), 1);
    EXPECT_TRUE(TipsShown());
    EXPECT_TRUE(Idle().watching());
    EXPECT_FLOAT_EQ(Idle().timespan(), changestoryuiCon::kIdleSeconds);
    // Five seconds at 60 frames a second, plus two frames to spare.
    Step(60 * 5 + 2);
    EXPECT_FALSE(TipsShown()) << "the finger goes after 5 s";
}

TEST_F(changestoryuiConTest, TheHintComesAgainOnTheIdleCallAtOneOfTheSixPlaces) {
    Open({std::any(changestoryuiCon::kFromChapterA)});
    changestoryuiCon& con = *changestoryuiCon::init;
    // Compared exactly, so each pair must match the screen's own coordinates to the last digit.
    const std::set<std::pair<float, float>> places{{-167, 153}, {-103.1f, -173.1f}, {173, -17.5f},
                                                   {355, 216},  {634, 95},          {600, -193}};
    std::set<std::pair<float, float>> seen;
    // Moves the mark past the hint that opening already played; without it the count below would
    // be 61.
    MarkSounds();
    for (int call = 0; call < 60; ++call) {
        // Calls the idle handler directly instead of waiting 17 s for each hint.
        con.Tips_callback({});
        const engine::Vector3 at = Obj(changestoryuiCon::kTips)->transform()->localPosition();
        EXPECT_TRUE(places.count({at.x, at.y})) << at.x << ", " << at.y;
        seen.insert({at.x, at.y});
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(PlaysOf("PlotSounds", changestoryuiCon::kTipsPlotSoundId), 60);
}

// Repeated at short, medium and one-second frames, because a timer that adds up frames can drift
// or fire late when they are long.
TEST_F(changestoryuiConTest, LeftAloneTheHintComesAgainAfterSeventeenSecondsAndEverySeventeenAfter) {
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        const size_t mark = Game::SoundPlayLog::count();
        Open({std::any(changestoryuiCon::kFromChapterA)});
        SetFrameSeconds(frame);
        const double opened = engine::Time::time();
        std::vector<double> shownAgain;
        // Runs 2 * 17 + 3 = 37 s. With one-second frames each gap may reach 18 s, so the second
        // repeat comes by 36 s at the latest, and a third could not come before 51 s.
        while (engine::Time::time() - opened < 2 * changestoryuiCon::kIdleSeconds + 3) {
            const bool before = TipsShown();
            Step();
            // Records only the change from hidden to shown. The finger goes away after 5 s, so
            // each later hint makes one such change.
            if (!before && TipsShown()) shownAgain.push_back(engine::Time::time() - opened);
        }
        std::vector<double> hints;
        for (const Game::SoundPlay& play : Game::SoundPlayLog::Since(mark))
            if (play.table == "PlotSounds" && play.id == changestoryuiCon::kTipsPlotSoundId) hints.push_back(play.time - opened);
        ASSERT_EQ(hints.size(), 3u) << "at once, then twice more";
        // The first hint plays while the form opens, before the start time is read, so its offset
        // is zero or less.
        EXPECT_LE(hints[0], 0);
        for (size_t i = 1; i < hints.size(); ++i) {
            // A hint may never come early and may be late by one frame at most: with one-second
            // frames the gap lies between 17 and 18 s. The 1e-3 absorbs rounding.
            EXPECT_GT(hints[i] - hints[i - 1], changestoryuiCon::kIdleSeconds - 1e-3) << "hint " << i;
            EXPECT_LE(hints[i] - hints[i - 1], changestoryuiCon::kIdleSeconds + frame + 1e-3) << "hint " << i;
        }
        ASSERT_EQ(shownAgain.size(), 2u) << "the finger points again with each hint";
        // Finger and voice must come in the same frame, hence the tight tolerance.
        EXPECT_NEAR(shownAgain[0], hints[1], 1e-6);
        EXPECT_NEAR(shownAgain[1], hints[2], 1e-6);
    }
}

TEST_F(changestoryuiConTest, AChapterButtonStartsItsChapterBehindTheNarratorsCurtain) {
    struct Case {
        int button;
        int scene;
    } cases[] = {{1, 4}, {2, 6}, {3, 8}, {4, 10}, {5, 12}, {6, 14}};
    for (const Case& c : cases) {
        Open({std::any(changestoryuiCon::kFromChapterA)});
        Step(65);
        // Taken just before the click, so keys sent while booting and opening are left out.
        const size_t mark = GameEntry::plantform()->sdk()->hostCalls().count();
        // Set to a value other than 0 so that the later check proves the click reset it.
        Game::SettingCon::init()->set_storycstate(3);
        // The buttons sit in a row in the object list, the first at kFirstChapterBut, so button 6
        // is five entries on.
        Click(Obj(changestoryuiCon::kFirstChapterBut + c.button - 1));
        EXPECT_EQ(PlaysOf("Sounds", 1002), 1);
        Step(65);
        EXPECT_FALSE(Visible("changestoryui"));
        EXPECT_FALSE(Idle().watching());
        EXPECT_EQ(Game::SettingCon::init()->storycstate(), 0);
        EXPECT_EQ(GameEntry::loaduiType(), 1);
        // After 65 frames the request may still be pending or already taken up by the procedure;
        // either counts.
        EXPECT_TRUE(GameEntry::ChangeScene() || procedure() == "ProcedureChangeScene");
        EXPECT_EQ(GameEntry::ChangeSceneId(), c.scene) << "Button" << c.button;
        const std::set<std::string> keys = HostKeys(mark);
        EXPECT_TRUE(keys.count("Repeat_Event"));
        // Asked only of the first case, because the later boots reuse the same settings and count
        // as the same installation.
        if (c.button == 1) EXPECT_TRUE(keys.count("Repeat_User")) << "once per installation";
    }
}

TEST_F(changestoryuiConTest, ATapOnTheDimmedBoardOverTheHudsHomeButtonStaysInTheChapter) {
    BootGame();
    // Puts the game in chapter B, so that a home tap getting through would show as a changed scene
    // id.
    GameEntry::set_NowSceneId(Game::SceneIds::kChapterB);
    GameEntry::set_ChangeSceneId(Game::SceneIds::kChapterB);
    ASSERT_TRUE(OpenAndWait("Storyui", "default", std::string("Storyui")));
    engine::GameObject* home = FormObject("Storyui", Game::StoryuiCon::kHomeBut);
    ASSERT_TRUE(home && home->activeInHierarchy());
    Game::StoryuiCon::init->changestory_but_click();
    // Gives the switch time to load and slide in, so the board fully covers the HUD when tapped.
    Step(65);
    ASSERT_TRUE(Visible("changestoryui"));
    MarkSounds();
    // The home button is still active beneath, so silence here means the board took the tap.
    TapOnScreen(*home);
    EXPECT_EQ(PlaysOf("Sounds", 1002), 0) << "the home button heard nothing";
    EXPECT_EQ(GameEntry::ChangeSceneId(), Game::SceneIds::kChapterB);
    Click(Obj(changestoryuiCon::kCloseBut));
    Step(65);
    // The counterpart to the blocked tap: it proves the point really hits the home button, so the
    // earlier silence was not a miss.
    TapOnScreen(*home);
    EXPECT_EQ(GameEntry::ChangeSceneId(), Game::SceneIds::kStartScreen) << "with the board gone the same tap goes home";
}

TEST_F(changestoryuiConTest, FromChapterATheCloseButtonStartsChapterAAgainOnce) {
    Open({std::any(changestoryuiCon::kFromChapterA)});
    Step(65);
    Click(Obj(changestoryuiCon::kCloseBut));
    // A second click with no frame between, as an impatient child would make while the panel is
    // still there.
    Click(Obj(changestoryuiCon::kCloseBut));
    Step(65);
    EXPECT_FALSE(Visible("changestoryui"));
    EXPECT_FALSE(Idle().watching());
    // The same scene that the first chapter button asks for.
    EXPECT_EQ(GameEntry::ChangeSceneId(), 4);
    EXPECT_TRUE(GameEntry::ChangeScene() || procedure() == "ProcedureChangeScene");
    EXPECT_FALSE(changestoryuiCon::init->OpenedByChapterA()) << "the list is emptied";
}

}  // namespace
