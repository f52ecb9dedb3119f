/*
 * Plays the Scene_Main_C room on a HomeRoomStage by tapping and swiping, then checks where the
 * character and the props end up. A tap goes in by object position, time is stepped past the
 * expected reaction, and the result is read from the object's transform, its playing animation and
 * its record. In the record, state tells which of its looks a prop is in, and isClick stays set
 * for as long as further taps are refused. The cases run once per frame length, so the waits are a
 * little longer than the reactions they cover.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Skin.h"
#include "game/scenes/Scene_Main_C.h"
#include "tests/game/story/HomeRoomStage.h"

namespace {

using Game::Scene_Main_C;
using story_test::HomeRoomStage;

// Both ends of the range are included, so the last object gets its animation too.
std::set<int> AnimatedPositions() {
    std::set<int> positions;
    for (int p = Scene_Main_C::kFirstObject; p <= Scene_Main_C::kLastObject; ++p) positions.insert(p);
    return positions;
}

// Compares axis by axis with a tolerance of 0.001, enough for positions reached by a tween. Angles
// go through the same comparison, so 0 and 360 degrees would count as different.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// The member order matters: stage is declared first because the initialiser of room starts the
// component on it. The room pointer is only borrowed and is never deleted here.
class SceneMainCTest : public testing::TestWithParam<double> {
protected:
    HomeRoomStage stage{"scenemain_c", AnimatedPositions(), GetParam()};
    Scene_Main_C* room = stage.Start<Scene_Main_C>();

    // In this room a record's key is the same number as the object's position, so one constant
    // serves both Tap and Rec. The pointer is dereferenced unchecked, so the key must have a
    // record.
    Game::AniData& Rec(int key) { return *room->Record(key); }
    engine::Transform* Character() { return stage.Obj(HomeRoomStage::kCharacter)->transform(); }
    std::string CharacterPlays() { return stage.Playing(HomeRoomStage::kCharacter); }
};

// Counted from the tap, the checks fall at about 2.1 s, 10.5 s and 13 s. The way back begins at 10
// s, so the middle check catches the character walking and the last one finds it standing again
// with its record reset.
TEST_P(SceneMainCTest, TheCharacterWalksToBedYawnsAndComesBackTenSecondsAfterTheTap) {
    room->baozi->obj()->transform()->SetPosition(Scene_Main_C::kStandingAt);
    stage.Tap(Scene_Main_C::kBed);
    stage.StepFor(2.1);
    ExpectNear(Character()->position(), Scene_Main_C::kByTheBed, "by the bed");
    EXPECT_EQ(CharacterPlays(), "dahaqian");
    EXPECT_EQ(Rec(Scene_Main_C::kBed).state, 2);
    stage.Tap(Scene_Main_C::kBed);  // the character is not back: ignored
    stage.StepFor(8.4);
    EXPECT_EQ(CharacterPlays(), "walk") << "on its way back";
    ExpectNear(Character()->localEulerAngles(), Scene_Main_C::kFacingRight, "facing the way back");
    stage.StepFor(2.5);
    ExpectNear(Character()->position(), Scene_Main_C::kStandingAt, "back");
    ExpectNear(Character()->localEulerAngles(), Scene_Main_C::kFacingLeft, "turned back");
    EXPECT_EQ(CharacterPlays(), "2stand1");
    EXPECT_EQ(Rec(Scene_Main_C::kBed).state, 1);
    EXPECT_FALSE(Rec(Scene_Main_C::kBed).isClick);
}

TEST_P(SceneMainCTest, TheWardrobeSlidesAsideAndBackWithTheCharacterWalkingToItAndBack) {
    engine::Transform* wardrobe = stage.Obj(Scene_Main_C::kWardrobe)->transform();
    stage.Tap(Scene_Main_C::kWardrobe);
    // Were this tap taken, it would start the way back, and the wardrobe would not be found aside
    // in state 2 below.
    stage.Tap(Scene_Main_C::kWardrobe);  // walking: ignored
    stage.StepFor(1.2);
    ExpectNear(wardrobe->position(), Scene_Main_C::kWardrobeAside, "aside");
    ExpectNear(Character()->position(), Scene_Main_C::kByTheWardrobe, "by the wardrobe");
    EXPECT_EQ(CharacterPlays(), "2stand1");
    EXPECT_EQ(Rec(Scene_Main_C::kWardrobe).state, 2);
    stage.Tap(Scene_Main_C::kWardrobe);
    stage.StepFor(1.2);
    ExpectNear(wardrobe->position(), Scene_Main_C::kWardrobeHome, "home");
    ExpectNear(Character()->position(), Scene_Main_C::kStandingAt, "standing");
    EXPECT_EQ(Rec(Scene_Main_C::kWardrobe).state, 1);
    EXPECT_FALSE(Rec(Scene_Main_C::kWardrobe).isClick);
}

TEST_P(SceneMainCTest, TheClothesChangeTheOutfitOnceAndThenIgnoreTaps) {
    stage.Tap(Scene_Main_C::kClothes);
    stage.StepFor(2.5);
    const engine::Skin* skin = stage.SkeletonAt(HomeRoomStage::kCharacter)->skeleton()->skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), "duifu");
    EXPECT_EQ(Rec(Scene_Main_C::kClothes).state, 2);
    EXPECT_TRUE(Rec(Scene_Main_C::kClothes).isClick) << "worn for the rest of the visit";
    // A different animation is put on by hand as a marker. If the next tap were handled, the
    // clothes would start their own reaction over it; finding look0 still playing shows the tap
    // did nothing.
    stage.SkeletonAt(Scene_Main_C::kClothes)->state()->SetAnimation(0, "look0", true);
    stage.Tap(Scene_Main_C::kClothes);
    stage.StepFor(0.1);
    EXPECT_EQ(stage.Playing(Scene_Main_C::kClothes), "look0");
}

// Only the switch is ever tapped, and the lamp has to follow from that same tap. State 1 leads to
// look3 and state 2, and state 2 leads to look2 and back to state 1.
TEST_P(SceneMainCTest, TheSwitchAndItsLampTurnOnAndOffTogether) {
    stage.Tap(Scene_Main_C::kSwitch);
    EXPECT_EQ(stage.Playing(Scene_Main_C::kSwitch), "look3");
    EXPECT_EQ(stage.Playing(Scene_Main_C::kLamp), "look3");
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main_C::kSwitch).state, 2);
    stage.Tap(Scene_Main_C::kSwitch);
    EXPECT_EQ(stage.Playing(Scene_Main_C::kSwitch), "look2");
    EXPECT_EQ(stage.Playing(Scene_Main_C::kLamp), "look2");
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main_C::kSwitch).state, 1);
    EXPECT_FALSE(Rec(Scene_Main_C::kSwitch).isClick);
}

TEST_P(SceneMainCTest, TheTwoLookPropTogglesAndAPlainPropKeepsRepeatingItsFirstAnimationAfterItsTap) {
    stage.Tap(Scene_Main_C::kTwoLookProp);
    EXPECT_EQ(stage.Playing(Scene_Main_C::kTwoLookProp), "look1");
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main_C::kTwoLookProp).state, 2);
    stage.Tap(Scene_Main_C::kTwoLookProp);
    EXPECT_EQ(stage.Playing(Scene_Main_C::kTwoLookProp), "look0");
    stage.StepFor(1.2);
    EXPECT_EQ(Rec(Scene_Main_C::kTwoLookProp).state, 1);

    // A plain prop, unlike the one above, returns to state 1 after its tap. It plays look1 once
    // and then goes back to look0.
    const int prop = 3;
    stage.Tap(prop);
    EXPECT_EQ(stage.Playing(prop), "look1");
    stage.Tap(prop);  // busy: ignored
    stage.StepFor(3.5);
    EXPECT_EQ(stage.Playing(prop), "look0");
    EXPECT_FALSE(stage.Looping(prop)) << "played again at each completion, not looped";
    EXPECT_FALSE(Rec(prop).isClick);
    EXPECT_EQ(Rec(prop).state, 1);
}

TEST_P(SceneMainCTest, OnlyASwipeOfMoreThan100PixelsToTheRightAsksForTheFirstRoomsCurtain) {
    // The limit is strict in both directions: 100 pixels count as no swipe, 101 do. A swipe to the
    // left is recognised and logged but asks for no curtain in this room.
    const struct {
        float dx;
        const char* logged;  // "" for nothing
        bool curtain;
    } cases[] = {{100, "", false}, {101, "向右滑动", true}, {-101, "向左滑动", false}, {-100, "", false}};
    for (const auto& c : cases) {
        // Messages of the previous swipe would otherwise satisfy the checks of this one. The
        // shorter text searched for first is the part both directions have in common, so its
        // absence means that neither was logged.
        engine::Log::ClearRecent();
        stage.Swipe(c.dx);
        EXPECT_EQ(HomeRoomStage::Logged("```````````````向"), *c.logged != 0) << c.dx;
        if (*c.logged) {
            EXPECT_TRUE(HomeRoomStage::Logged(std::string("```````````````") + c.logged)) << c.dx;
        }
        EXPECT_EQ(HomeRoomStage::Logged("curtain 'Main'"), c.curtain) << c.dx;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SceneMainCTest, testing::ValuesIn(story_test::kFrameLengths));

}  // namespace
