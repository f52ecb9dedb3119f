/*
 * Plays the Scene_Main room on a HomeRoomStage and checks its monster, props, sliding panels, bed,
 * curtain and swipe. Most objects are driven through records in SkeletonList, whose state and
 * isClick the tests read after stepping time. The curtain and its light work differently: they
 * keep an integer on an animator and have no part in the record checks. Records are looked up by
 * key while the stage addresses objects by position, and PositionOf converts between the two. The
 * cases run once per frame length.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/scenes/Scene_Main.h"
#include "tests/game/story/HomeRoomStage.h"

namespace {

using Game::Scene_Main;
using story_test::HomeRoomStage;

// The curtain and the light are listed by name beside the range of ordinary objects. Since this is
// a set, a position named twice would still be prepared only once.
std::set<int> AnimatedPositions() {
    std::set<int> positions{Scene_Main::kCurtain, Scene_Main::kLight};
    for (int p = Scene_Main::kFirstObject; p <= Scene_Main::kLastObject; ++p) positions.insert(p);
    return positions;
}

// Turns a record key into the position the stage knows the object by. Rec takes the bare key,
// while Tap, Playing and Obj take the position; mixing them up addresses another object. kCurtain,
// kLight and kCharacter are positions already and must not be converted.
int PositionOf(int key) { return key + Scene_Main::kKeyOffset; }

class SceneMainTest : public testing::TestWithParam<double> {
protected:
    HomeRoomStage stage{"scenemain", AnimatedPositions(), GetParam()};
    Scene_Main* room = stage.Start<Scene_Main>();

    // Dereferences without a check, so it is only for keys that have a record. Keys 2 and 18 have
    // none, which is why the first test asks the room directly for those.
    Game::AniData& Rec(int key) { return *room->Record(key); }
};

TEST_P(SceneMainTest, TheRoomStartsWithTheMonsterAsleepTheCharacterStandingAndNoRecordForTheUnusedKeys) {
    EXPECT_EQ(room->SkeletonList.size(), 16u);
    EXPECT_EQ(room->Record(2), nullptr);
    EXPECT_EQ(room->Record(18), nullptr);
    for (const auto& [key, record] : room->SkeletonList) {
        EXPECT_EQ(record.state, 1) << key;
        EXPECT_EQ(record.objname, "obj" + std::to_string(PositionOf(key)));
    }
    EXPECT_EQ(stage.Playing(PositionOf(Scene_Main::kMonster)), "look1");
    EXPECT_TRUE(stage.Looping(PositionOf(Scene_Main::kMonster)));
    EXPECT_EQ(stage.Playing(HomeRoomStage::kCharacter), "2stand1");
}

// The turning animation look2 is the same in both directions, so only the state tells them apart.
// From state 1 the turn ends in state 2 with look0 looping, and from state 2 it ends in state 1
// with look1.
TEST_P(SceneMainTest, TheMonsterIgnoresATapWhileItTurnsThenWakesAndFallsAsleepAgain) {
    const int monster = PositionOf(Scene_Main::kMonster);
    stage.Tap(monster);
    EXPECT_EQ(stage.Playing(monster), "look2");
    stage.Tap(monster);  // still turning: ignored
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main::kMonster).state, 2);
    EXPECT_FALSE(Rec(Scene_Main::kMonster).isClick);
    EXPECT_EQ(stage.Playing(monster), "look0") << "awake";
    EXPECT_TRUE(stage.Looping(monster));
    stage.Tap(monster);
    EXPECT_EQ(stage.Playing(monster), "look2");
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main::kMonster).state, 1);
    EXPECT_EQ(stage.Playing(monster), "look1") << "asleep again";
}

TEST_P(SceneMainTest, ThePropsAnswerByKeyAndStateAndTakeTapsAgainOnceDone) {
    struct Case {
        int key;
        const char* first;   // played on the first tap
        int afterFirst;      // state after it
        const char* second;  // played on the second tap
        int afterSecond;
    };
    // Keys 14 and 16 toggle, so their second tap plays another animation and returns to state 1:
    // key 16 goes look2, state 2, look1, state 1. Keys 7 and 17 never leave state 1 and answer
    // both taps with look1.
    const Case cases[] = {
        {14, "look1", 2, "look0", 1},
        {16, "look2", 2, "look1", 1},
        {7, "look1", 1, "look1", 1},
        {17, "look1", 1, "look1", 1},
    };
    for (const Case& c : cases) {
        stage.Tap(PositionOf(c.key));
        EXPECT_EQ(stage.Playing(PositionOf(c.key)), c.first) << c.key;
        // The record is busy from the tap until the animation is over. The 1.2 s wait has to
        // outlast that, or the second tap of the round would be ignored.
        EXPECT_TRUE(Rec(c.key).isClick);
        stage.StepFor(1.2);
        EXPECT_EQ(Rec(c.key).state, c.afterFirst) << c.key;
        EXPECT_FALSE(Rec(c.key).isClick) << c.key;
        stage.Tap(PositionOf(c.key));
        EXPECT_EQ(stage.Playing(PositionOf(c.key)), c.second) << c.key;
        stage.StepFor(1.2);
        EXPECT_EQ(Rec(c.key).state, c.afterSecond) << c.key;
        EXPECT_FALSE(Rec(c.key).isClick) << c.key;
    }
}

TEST_P(SceneMainTest, ThePanelsSlideOutToTheirSidesAndBack) {
    // The number is the x position of the open panel, 1.91 to the right or left of its closed
    // place at 0. The second tap in a row must not turn the panel round, or it would not be found
    // out there after 0.3 s.
    const std::pair<int, float> panels[] = {{Scene_Main::kPanelRight, 1.91f}, {Scene_Main::kPanelLeft, -1.91f}};
    for (const auto& [key, out] : panels) {
        engine::Transform* panel = stage.Obj(PositionOf(key))->transform();
        stage.Tap(PositionOf(key));
        stage.Tap(PositionOf(key));  // sliding: ignored
        stage.StepFor(0.3);
        EXPECT_NEAR(panel->position().x, out, 1e-4) << key;
        EXPECT_EQ(Rec(key).state, 2);
        stage.Tap(PositionOf(key));
        stage.StepFor(0.3);
        EXPECT_NEAR(panel->position().x, 0, 1e-4) << key;
        EXPECT_EQ(Rec(key).state, 1);
        EXPECT_FALSE(Rec(key).isClick);
    }
}

TEST_P(SceneMainTest, TheCharacterSleepsUntappableAndWakesWhereItStood) {
    const int bed = PositionOf(Scene_Main::kBed);
    stage.Tap(bed);
    stage.Tap(bed);  // on its way to bed: ignored
    stage.StepFor(0.1);
    // The character is hidden only briefly. With frames longer than 0.1 s a single step can carry
    // the time past that moment, so the two checks apply to the shorter frames alone. The ones
    // after them hold at any frame length.
    if (GetParam() <= 0.1) {
        EXPECT_FALSE(stage.CharacterShown()) << "vanished for a moment";
        EXPECT_EQ(Rec(Scene_Main::kBed).state, 1) << "not settled yet";
    }
    EXPECT_EQ(stage.Playing(HomeRoomStage::kCharacter), "sleep");
    EXPECT_FALSE(stage.CharacterTappable());
    EXPECT_EQ(stage.Obj(HomeRoomStage::kCharacter)->transform()->localPosition(), Scene_Main::kAsleepAt);
    // The waits after the tap now come to about 2.6 s, enough for the character to be shown again
    // and the record to settle in state 2. Only a tap after that can wake it.
    stage.StepFor(2.5);
    EXPECT_TRUE(stage.CharacterShown());
    EXPECT_EQ(Rec(Scene_Main::kBed).state, 2);
    EXPECT_FALSE(stage.CharacterTappable()) << "asleep";
    EXPECT_EQ(stage.Playing(HomeRoomStage::kCharacter), "sleep");

    stage.Tap(bed);
    stage.StepFor(2.5);
    EXPECT_EQ(Rec(Scene_Main::kBed).state, 1);
    EXPECT_FALSE(Rec(Scene_Main::kBed).isClick);
    EXPECT_TRUE(stage.CharacterShown());
    EXPECT_TRUE(stage.CharacterTappable());
    EXPECT_EQ(stage.Playing(HomeRoomStage::kCharacter), "2stand1");
    EXPECT_EQ(stage.Obj(HomeRoomStage::kCharacter)->transform()->localPosition(), Scene_Main::kAwakeAt);
}

TEST_P(SceneMainTest, ATapOnTheCharacterPlaysOneOfItsTaps) {
    if (GetParam() >= 1) GTEST_SKIP() << "a one-second tap is over within the frame it starts in";
    stage.Tap(HomeRoomStage::kCharacter);
    stage.StepFor(0.1);
    const std::string played = stage.Playing(HomeRoomStage::kCharacter);
    // The names are compared as text, which works because the taps differ in a single digit:
    // "tap4" to "tap8" pass, and "sleep" or "2stand1" fall outside.
    EXPECT_TRUE(played >= "tap4" && played <= "tap8") << played;
}

TEST_P(SceneMainTest, TheCurtainAndItsLightToggleTogether) {
    auto* curtain = room->chuanlian.get();
    auto* light = room->guang.get();
    ASSERT_TRUE(curtain && light);
    const char* kState = Game::Scene_MainAnimator::kState;
    stage.Tap(Scene_Main::kCurtain);
    EXPECT_EQ(curtain->GetInteger(kState), 2);
    EXPECT_EQ(light->GetInteger(kState), 2);
    EXPECT_EQ(stage.Playing(Scene_Main::kCurtain), "look1");
    EXPECT_EQ(stage.Playing(Scene_Main::kLight), "look1");
    stage.Tap(Scene_Main::kCurtain);
    EXPECT_EQ(curtain->GetInteger(kState), 1);
    EXPECT_EQ(stage.Playing(Scene_Main::kLight), "look0");
    // The tap maps 1 to 2 and anything else to 1. Here 7 stands for a value the room does not set
    // in these steps, and one tap has to bring both animators back to a known state.
    curtain->SetInteger(kState, 7);
    stage.Tap(Scene_Main::kCurtain);
    EXPECT_EQ(curtain->GetInteger(kState), 1) << "any other value: back to 1";
    EXPECT_EQ(light->GetInteger(kState), 1);
}

TEST_P(SceneMainTest, OnlyASwipeOfMoreThan100PixelsToTheLeftAsksForTheBedroomsCurtain) {
    // The mirror image of the other room's rule: here -101 asks for the curtain, 101 is only
    // logged, and exactly 100 either way is no swipe.
    const struct {
        float dx;
        const char* logged;  // "" for nothing
        bool curtain;
    } cases[] = {{-100, "", false}, {-101, "向左滑动", true}, {101, "向右滑动", false}, {100, "", false}};
    for (const auto& c : cases) {
        // The log is emptied for each swipe, as a curtain request left from an earlier case would
        // make the later ones look like requests too.
        engine::Log::ClearRecent();
        stage.Swipe(c.dx);
        EXPECT_EQ(HomeRoomStage::Logged("```````````````向"), *c.logged != 0) << c.dx;
        if (*c.logged) {
            EXPECT_TRUE(HomeRoomStage::Logged(std::string("```````````````") + c.logged)) << c.dx;
        }
        EXPECT_EQ(HomeRoomStage::Logged("curtain 'Main_C'"), c.curtain) << c.dx;
    }
}

// TEST_P only defines the cases; this line makes them run, once for each frame length.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SceneMainTest, testing::ValuesIn(story_test::kFrameLengths));

}  // namespace
