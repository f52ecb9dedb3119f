// The windmill game on a small scene of our own laid out as the real one:
// four windmill skeletons in their group, the number strip and its mask, ten
// things to blow away and the tap button, with the game's headless
// microphone fed by the test. The shares the windmills clear, loud sounds
// while one spins, the count of the next play, the noisy room and the quiet
// child, a machine without a microphone, the idle prompt, and the microphone
// let go when the scene goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/audio/HeadlessMicrophoneBackend.h"
#include "engine/audio/Microphone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Permissions.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/MicrophoneInput.h"
#include "game/games/Scene_Dgame.h"
#include "game/story/GameObjList.h"
#include "tests/game/story/StoryChapterStage.h"

namespace dgame_test {
namespace {

using Game::Scene_Dgame;

// The longest request (9 s) and the 3 s after the pop, at 60 frames a second.
constexpr int kReadyFrames = 60 * 14;
// The sound id that the idle prompt test looks for among the plays of PlotSounds.
constexpr int kIdlePrompt = 1180;

// Each test builds its scene with StartGame or ReadyGame and then drives the game from outside by
// Blow, Tap and single steps. The helpers reach the game through the pointers below, so they must
// not be called before one of those two.
class SceneDgameTest : public story_test::StoryChapterStage {
protected:
    // The scene with `objects` things to blow away, started.
    Scene_Dgame& StartGame(int objects = 10) {
        // Both ids begin at the game's own scene, so a later check of ChangeSceneId sees where the
        // game itself asked to go.
        Game::GameEntry::set_NowSceneId(Scene_Dgame::kSceneId);
        Game::GameEntry::set_ChangeSceneId(Scene_Dgame::kSceneId);
        root = world().CreateGameObject("scene_dgame");
        list = root->AddComponent<Game::GameObjList>();
        // Set_GameObj fills positions by key, so the list must reach up to and including kTapBut.
        list->gameobjs.resize(Scene_Dgame::kTapBut + 1);
        engine::GameObject* group = world().CreateGameObject("fengche", root->transform());
        list->Set_GameObj(Scene_Dgame::kWindmillGroup, group);
        for (int key = Scene_Dgame::kFirstWindmill; key < Scene_Dgame::kFirstWindmill + Scene_Dgame::kMostWindmills; ++key) {
            engine::GameObject* windmill = world().CreateGameObject("fengche" + std::to_string(key), group->transform());
            windmill->AddComponent<engine::SkeletonAnimation>();
            list->Set_GameObj(key, windmill);
        }
        list->Set_GameObj(Scene_Dgame::kNumberStrip, world().CreateGameObject("nums", root->transform()));
        list->Set_GameObj(Scene_Dgame::kNumberMask, world().CreateGameObject("mask", root->transform()));
        engine::GameObject* things = world().CreateGameObject("things", root->transform());
        for (int i = 0; i < objects; ++i) world().CreateGameObject("thing" + std::to_string(i), things->transform());
        list->Set_GameObj(Scene_Dgame::kObjectsParent, things);
        engine::GameObject* tap = world().CreateGameObject("tapbut", root->transform());
        tap->AddComponent<engine::SpriteRenderer>();
        list->Set_GameObj(Scene_Dgame::kTapBut, tap);
        // The game component goes on last, when the list is complete, so that every object it
        // takes by position is already there.
        game = root->AddComponent<Scene_Dgame>();
        return *game;
    }
    Scene_Dgame& ReadyGame(int objects = 10) {
        StartGame(objects);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a
        // timeout the test therefore goes on with a game that is not ready.
        EXPECT_TRUE(StepUntil([this] { return game->ready; }, kReadyFrames)) << "the counting never ended";
        return *game;
    }

    static engine::HeadlessMicrophoneBackend& Source() {
        // The cast is to a reference, so another kind of backend throws std::bad_cast here instead
        // of giving a null pointer.
        return dynamic_cast<engine::HeadlessMicrophoneBackend&>(engine::Microphone::current()->backend());
    }
    static bool Recording() { return engine::Microphone::current()->IsRecording(""); }

    // Waits for the game to listen, then makes a sound of `level`.
    void Blow(float level = 0.6f) {
        // Sound fed before the game listens could be taken for the noise of the room, as the noisy
        // room test does on purpose. A failed ASSERT leaves only this helper, and the calling test
        // runs on.
        ASSERT_TRUE(StepUntil([this] { return game->Listening(); }, 60 * 5)) << "the game does not listen";
        Source().FeedLevel(level, 0.1);
    }
    // Waits for windmill `n` to have cleared its share.
    void Cleared(int n) {
        // Both conditions are needed: HasNums already counts the windmill while it spins up, and
        // only the end of DoState tells that its turn is over.
        ASSERT_TRUE(StepUntil([this, n] { return game->HasNums == n && !game->DoState; }, 60 * 3)) << "windmill " << n;
        Step();
    }
    int Left() const {
        // Counts on things blown away being switched off but kept in delobj.
        return int(std::count_if(game->delobj.begin(), game->delobj.end(), [](const auto& o) { return o->activeSelf(); }));
    }
    // Calls the click handler directly, without a hit test, so a tap arrives even while the button
    // is hidden.
    void Tap() { game->Test_click(list->Get_GameObj(Scene_Dgame::kTapBut), data_); }

    // Null until StartGame. After a test destroys root all three point at dead objects until
    // StartGame sets them again.
    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;
    Scene_Dgame* game = nullptr;

private:
    engine::PointerEventData data_;
};

TEST(SceneDgameShares, EachWindmillClearsItsShareAndTheLastTheRest) {
    struct Case {
        // need is the number of windmills in play and spun the one whose turn it is, counted from
        // 1. The share runs from first up to but not including end.
        int objects, need, spun, first, end;
    };
    // A share is objects / need rounded down, and the last windmill runs to the end. For 10 things
    // and 4 windmills that is 2 each: the third takes 4 to 6, the fourth 6 to 10. With 3 things
    // and 4 windmills it is 0, so the last one clears all three.
    const Case cases[] = {
        {10, 3, 1, 0, 3}, {10, 3, 2, 3, 6}, {10, 3, 3, 6, 10},  // 3, 3 and the remaining 4
        {10, 2, 1, 0, 5}, {10, 2, 2, 5, 10},                    // halves
        {10, 4, 3, 4, 6}, {10, 4, 4, 6, 10},                    // 2, 2, 2 and 4
        {3, 4, 1, 0, 0},  {3, 4, 4, 0, 3},                      // fewer things than windmills
    };
    for (const Case& c : cases) {
        const Scene_Dgame::Share share = Scene_Dgame::ShareOf(c.objects, c.need, c.spun);
        EXPECT_EQ(share.first, c.first) << c.objects << " " << c.need << " " << c.spun;
        EXPECT_EQ(share.end, c.end) << c.objects << " " << c.need << " " << c.spun;
    }
}

TEST_F(SceneDgameTest, TenThingsAndThreeWindmillsAreBlownAwayThreeThreeAndFourByTheVoice) {
    // A seed whose first count is three.
    uint64_t seed = 1;
    for (;; ++seed) {
        engine::Random::Seed(seed);
        if (Scene_Dgame::NextCount(0) == 3) break;
    }
    // The search has used up the draw it tested, so the same seed is set again for the game to
    // draw three itself. This holds as long as nothing else draws a random number first.
    engine::Random::Seed(seed);
    Scene_Dgame& g = StartGame();
    Step();
    ASSERT_EQ(g.NeedNums, 3);
    EXPECT_EQ(g._soundid, 1087);
    ASSERT_TRUE(StepUntil([&g] { return g.ready; }, kReadyFrames));
    for (int key = 1; key <= 4; ++key) EXPECT_EQ(list->Get_GameObj(key)->activeSelf(), key <= 3) << key;
    EXPECT_FLOAT_EQ(list->Get_GameObj(Scene_Dgame::kNumberStrip)->transform()->localPosition().x, Scene_Dgame::StripX(0));
    EXPECT_FALSE(g.TapButtonShown()) << "a quiet room with a microphone needs no button";
    // 10 - 3 = 7, 7 - 3 = 4, and the last windmill takes the remaining 4.
    const int leftAfter[] = {7, 4, 0};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Blow();
        Cleared(n);
        EXPECT_EQ(Left(), leftAfter[n - 1]);
        EXPECT_FLOAT_EQ(list->Get_GameObj(Scene_Dgame::kNumberStrip)->transform()->localPosition().x, Scene_Dgame::StripX(n));
    }
    EXPECT_TRUE(StepUntil([] { return Game::SettingCon::init()->storydstate() == Game::Constant::StoryState::GameBack; }, 60 * 3));
    EXPECT_FALSE(Recording()) << "no listening after the last windmill";
}

TEST_F(SceneDgameTest, ALoudSoundWhileAWindmillSpinsUpIsIgnoredAndTheMicrophoneRestsForFourSeconds) {
    Scene_Dgame& g = ReadyGame();
    Blow();
    ASSERT_TRUE(StepUntil([&g] { return g.DoState; }, 30));
    const double spun = engine::Time::time();
    EXPECT_FALSE(Recording()) << "nothing is heard while the windmill spins up";
    // The microphone is off now, so fed sound would not arrive. Calling the callback directly
    // tests the game's own guard, at once and again a second later.
    g.VoiceCallBack(0.9f);
    Tap();
    StepFor(1);
    g.VoiceCallBack(0.9f);
    EXPECT_EQ(g.HasNums, 1);
    ASSERT_TRUE(StepUntil([&g] { return g.Listening(); }, 60 * 6));
    // The start was read on the frame where DoState was first seen, so a tenth of a second is
    // allowed for the frames.
    EXPECT_GE(engine::Time::time() - spun, 4 - 0.1) << "the 2 s of spinning up and the 2 s of clearing";
    EXPECT_EQ(g.HasNums, 1);
}

TEST_F(SceneDgameTest, EveryPlayCountsADifferentNumberOfWindmillsFromTheLast) {
    Scene_Dgame& g = StartGame();
    Step();
    // The third entry carries the choice: 1 plays again, 2 below leaves for the story scene.
    std::vector<std::any> again{std::string("dgame"), std::any(), std::any(1)};
    int previous = g.NeedNums;
    for (int play = 0; play < 12; ++play) {
        g.Success_callback(again);
        EXPECT_NE(g.NeedNums, previous);
        EXPECT_GE(g.NeedNums, 2);
        EXPECT_LE(g.NeedNums, 4);
        // The share follows each new count: 5 things for two windmills, 3 for three, 2 for four.
        EXPECT_EQ(g.onceDelCounts, 10 / g.NeedNums);
        previous = g.NeedNums;
    }
    std::vector<std::any> done{std::string("dgame"), std::any(), std::any(2)};
    g.Success_callback(done);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), Scene_Dgame::kStorySceneId);
}

TEST_F(SceneDgameTest, ANoisyRoomGetsTheTapButtonAndKeepsTheMicrophone) {
    Scene_Dgame& g = StartGame();
    Source().FeedLevel(0.5f, 3);  // waits for the first recording: the room's hearing
    ASSERT_TRUE(StepUntil([&g] { return g.ready; }, kReadyFrames));
    // roomNoise stays negative until the room has been heard.
    ASSERT_TRUE(StepUntil([&g] { return g.roomNoise >= 0; }, 60 * 3));
    EXPECT_FLOAT_EQ(g.roomNoise, 0.5f);
    EXPECT_TRUE(g.TapButtonShown());
    EXPECT_TRUE(StepUntil([&g] { return g.Listening(); }, 10)) << "the voice still counts";
    Tap();
    Cleared(1);
}

TEST_F(SceneDgameTest, AChildUnheardForTwentySecondsGetsTheTapButtonAndTheVoiceStillCounts) {
    Scene_Dgame& g = ReadyGame();
    ASSERT_TRUE(StepUntil([&g] { return g.Listening(); }, 60 * 3));
    // The room counts as quiet, so the button that appears below can only come from the waiting.
    EXPECT_LT(g.roomNoise, Scene_Dgame::kThreshold);
    // The two steps stop half a second before and half a second after the limit.
    StepFor(Scene_Dgame::kQuietSeconds - 0.5);
    EXPECT_FALSE(g.TapButtonShown());
    StepFor(1);
    EXPECT_TRUE(g.TapButtonShown());
    EXPECT_TRUE(g.Listening());
    Blow();
    Cleared(1);
    Tap();
    // 200 frames are a little over three seconds, which leaves room for the spin to start some
    // time after the tap.
    ASSERT_TRUE(StepUntil([&g] { return g.DoState; }, 200)) << "a tap spins the next once the first is cleared";
}

TEST_F(SceneDgameTest, WithoutAMicrophoneOrItsPermissionTheTapButtonPlaysAndNothingRecords) {
    struct Case {
        const char* name;
        bool devices;
        bool granted;
    };
    for (const Case& c : {Case{"no device", false, true}, Case{"refused", true, false}}) {
        SCOPED_TRACE(c.name);
        // Both the device list and the permission are set in each round, before the scene starts,
        // so the second case inherits nothing from the first.
        Source().SetDevices(c.devices ? std::vector<std::string>{"Headless Microphone"} : std::vector<std::string>{});
        engine::Permissions::current()->SetAnswer(engine::Permissions::kMicrophone,
                                                  c.granted ? engine::Permissions::Answer::Grant : engine::Permissions::Answer::Deny);
        Scene_Dgame& g = ReadyGame();
        EXPECT_FALSE(g.HasMicro);
        EXPECT_TRUE(g.TapButtonShown());
        // No seed is set here, so the number of taps follows whatever count the game drew.
        for (int n = 1; n <= g.NeedNums; ++n) {
            EXPECT_FALSE(Recording());
            Tap();
            Cleared(n);
        }
        EXPECT_EQ(Left(), 0);
        // g refers to a dead object from here on. The step lets the old scene go before the next
        // round builds another.
        engine::Destroy(root);
        Step();
    }
}

TEST_F(SceneDgameTest, TheIdlePromptComesAfterFourteenQuietSecondsAndEveryVoiceRestartsIt) {
    Scene_Dgame& g = ReadyGame();
    Mark();
    StepFor(10);
    Blow();
    Cleared(1);
    // Taking the fourteen seconds of the test's name, this is 11.5 s. With the 10 s before the
    // sound that is well past fourteen, so silence here shows that the wait began anew.
    StepFor(Scene_Dgame::kIdlePromptSeconds - 2.5);
    EXPECT_TRUE(PlayTimes("PlotSounds", kIdlePrompt).empty()) << "the voice restarted the wait";
    // Only 12.5 s have now passed since the windmill cleared, yet the prompt is due, because the
    // wait runs on from before the clearing ended.
    StepFor(1);
    EXPECT_EQ(PlayTimes("PlotSounds", kIdlePrompt).size(), 1u);
    EXPECT_GE(g.HasNums, 1);
}

TEST_F(SceneDgameTest, LeavingTheSceneLetsGoOfTheMicrophone) {
    Scene_Dgame& g = ReadyGame();
    // Recording must be seen running first, or its absence after the scene is gone would prove
    // nothing.
    ASSERT_TRUE(StepUntil([&g] { return g.Listening() && Recording(); }, 60 * 3));
    engine::Destroy(root);
    Step();
    EXPECT_FALSE(Recording());
    // This flag is read through GameEntry, as g went with the scene.
    EXPECT_FALSE(Game::GameEntry::InputVoice()->startLister);
}

}  // namespace
}  // namespace dgame_test
