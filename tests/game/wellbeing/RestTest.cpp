// The play-time limit and the rest: the count from the start screen, the
// strict comparison with the parent's limit read afresh every frame, the rest
// screen over everything with the dancing friends and the countdown on the
// wall clock, the idle prompt silenced while it lasts, and the way back to the
// interrupted scene.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "game/wellbeing/RestuiCon.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::CheckPlayTimes;
using Game::GameEntry;
using Game::RestuiCon;

class RestTest : public ui_test::UIFormFixture {
protected:
    // The start screen with a parent's minute lasting one game second.
    void BootWithShortMinutes(float playMinutes, float restMinutes) {
        BootGame();
        GameEntry::init()->InitCommData(false, playMinutes, restMinutes);
        // Numsval is the number of seconds in one counted minute, so a limit of 2 is passed just
        // after 2 s. StartCheck comes last, so the count begins with the boot already behind it.
        PlayTimes().Numsval = 1;
        PlayTimes().StartCheck();
    }
    CheckPlayTimes& PlayTimes() { return *GameEntry::PlayTimes(); }
    // Both conditions are needed, because the procedure can change some frames before its screen
    // is visible.
    bool Resting() { return procedure() == "ProcedureRest" && Visible("Restui"); }
    std::string Countdown() {
        engine::GameObject* label = FormObject("Restui", RestuiCon::kTimetxt);
        return label ? label->GetComponent<engine::Text>()->text : "(no label)";
    }
    // Moves the wall clock without running a frame, as when the player leaves the game; engine
    // time, which the play count uses, does not move.
    void AwayFor(double seconds) { backend().AdvanceWallClock(std::chrono::duration<double>(seconds)); }
};

TEST_F(RestTest, TheLimitIsPassedOnlyByMoreThanThePlayTime) {
    BootGame();
    GameEntry::init()->InitCommData(false, 30, 3);
    CheckPlayTimes& check = PlayTimes();
    check.startplaytimes = 100;
    // Thirty minutes are 1800 s, so a count begun at 100 reaches its limit at 1900. That exact
    // moment still counts as allowed, and 1900.25 is the first case beyond it.
    struct Case {
        float now;
        bool usedUp;
    } cases[] = {{1899, false}, {1900, false}, {1900.25f, true}};
    for (const Case& c : cases) EXPECT_EQ(check.PlayTimeUsedUp(c.now), c.usedUp) << "at " << c.now;
}

TEST_F(RestTest, TheRestBeginsOnTheFirstFramePastTheLimitAndRemembersTheScene) {
    BootWithShortMinutes(2, 3);
    const float start = PlayTimes().startplaytimes;
    // The procedure acts on the request in the same frame, so the count's own flag tells the frame.
    ASSERT_TRUE(StepUntil([this] { return !PlayTimes().CheckGameTimes; }, 400));
    const float played = float(engine::Time::time()) - start;
    EXPECT_GT(played, 2.0f);
    // Taking off the last frame's length gives the time one frame earlier, which must still have
    // been within the limit.
    EXPECT_LE(played - engine::Time::deltaTime(), 2.0f + 1e-4f) << "not a frame later than needed";
    EXPECT_EQ(PlayTimes().LastSeceid, 1);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 10));
    EXPECT_EQ(GameEntry::NowSceneId(), 0);
    EXPECT_FALSE(Visible("Startui")) << "the screens of the default group close";
}

TEST_F(RestTest, ALimitLoweredWhileCountingAppliesOnTheNextFrame) {
    BootWithShortMinutes(45, 3);
    // About 20 s pass, short of the limit of 45 but beyond the 15 set next, so the very next frame
    // has to start the rest.
    Step(60 * 20);
    EXPECT_TRUE(PlayTimes().CheckGameTimes) << "still counting";
    GameEntry::init()->InitCommData(false, 15, 3);
    Step(1);
    EXPECT_FALSE(PlayTimes().CheckGameTimes);
    EXPECT_EQ(procedure(), "ProcedureRest");
}

TEST_F(RestTest, TheRestScreenDancesPlaysItsSoundsResetsTheChaptersAndCountsDown) {
    BootWithShortMinutes(1, 3);
    // A value other than 0, so that the reset is visible.
    Game::SettingCon::init()->set_storycstate(2);
    // The rest screen plays its sounds as it comes up, so the mark has to be set before waiting
    // for it.
    MarkSounds();
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 200));
    EXPECT_EQ(Game::SettingCon::init()->storycstate(), 0);
    EXPECT_EQ(PlaysOf("PlotSounds", RestuiCon::kRestSoundId), 1);
    EXPECT_EQ(PlaysOf("Sounds", RestuiCon::kMusicId), 1);
    Step(5);
    EXPECT_EQ(Countdown(), "3");
    for (const auto& dancer : {RestuiCon::Inst->bao, RestuiCon::Inst->yang, RestuiCon::Inst->xiong}) {
        ASSERT_TRUE(dancer);
        EXPECT_EQ(dancer->skeleton()->skin()->name(), "duifu");
        engine::TrackEntry* entry = dancer->state()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animation()->name, "jiazhangshezhi");
        EXPECT_TRUE(entry->loop);
    }
    // With the five frames above, a little over one second has passed, which takes the label from
    // 3 to 2.
    Step(60);
    EXPECT_EQ(Countdown(), "2") << "whole seconds of the wall clock";
}

TEST_F(RestTest, TheRestScreenSilencesTheIdlePrompt) {
    BootWithShortMinutes(1, 30);
    int prompts = 0;
    // The prompt's span of 2 s is longer than the 1 s of play, so the rest comes first. The ten
    // seconds stepped below would then bring several prompts if the watch were still on.
    GameEntry::Donothing_tips()->Check(true, Game::Donothing_Tips_List{false, 2, [&prompts](const auto&) { ++prompts; }});
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 100)) << "the rest comes before the prompt is due";
    Step(60 * 10);
    EXPECT_TRUE(Resting());
    EXPECT_FALSE(GameEntry::Donothing_tips()->watching());
    EXPECT_EQ(prompts, 0);
}

TEST_F(RestTest, AwayLongerThanTheRestTheGameLeavesItOnTheFirstFrameBack) {
    BootWithShortMinutes(1, 3);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 200));
    AwayFor(600);
    Step(1);
    EXPECT_FALSE(RestuiCon::Inst->startrest);
    // About 600 s have gone from a rest of 3, so the label may be well below zero; only its sign
    // is checked.
    EXPECT_LE(std::stoi(Countdown()), 0);
    EXPECT_EQ(GameEntry::ChangeSceneId(), 1) << "the start screen it interrupted";
    EXPECT_TRUE(PlayTimes().CheckGameTimes) << "a fresh count";
}

TEST_F(RestTest, TheRestReturnsToTheInterruptedSceneAndAMiniGameToItsStory) {
    struct Case {
        int interrupted;
        int back;
    } cases[] = {{9, 8}, {5, 4}, {1, 1}, {6, 6}};
    BootWithShortMinutes(1, 3);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 200));
    // Each case puts the screen back into a running rest, moves its start 1000 s into the past and
    // clears the requested scene, so an earlier result cannot pass for a new one. UIUpdate is
    // called directly and no frame is stepped, so the procedures cannot act on the request between
    // cases.
    for (const Case& c : cases) {
        PlayTimes().LastSeceid = c.interrupted;
        RestuiCon::Inst->startrest = true;
        RestuiCon::Inst->startresttimes -= 1000;
        GameEntry::set_ChangeSceneId(0);
        RestuiCon::Inst->UIUpdate(0, 0);
        EXPECT_EQ(GameEntry::ChangeSceneId(), c.back) << "interrupted in scene " << c.interrupted;
    }
}

TEST_F(RestTest, ASecondRestCountsFromTheFullRestTimeAgain) {
    BootWithShortMinutes(1, 3);
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 200));
    ASSERT_TRUE(StepUntil([this] { return procedure() == "ProcedureStart"; }, 60 * 10));
    EXPECT_FALSE(Visible("Restui"));
    // The second rest must show the full 3 again, not what the first one left behind.
    ASSERT_TRUE(StepUntil([this] { return Resting(); }, 60 * 5));
    Step(2);
    EXPECT_EQ(Countdown(), "3");
}

}  // namespace
