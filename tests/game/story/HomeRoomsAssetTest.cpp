// The two home rooms as their scripts drive them: every list position the
// room scripts take holds an animated object with the animations they play by
// index, the home character has its standing loop, its sleep, walks, yawn,
// outfit and the tap and send-off animations at the places the main menu
// relies on, and everything a child taps can be reached around the main
// menu's buttons on a tablet, a phone and a wide phone, also where the
// character sleeps, walks and the wardrobe stands aside. Pictures of both
// rooms are written for a look.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/scenes/Scene_Main.h"
#include "game/scenes/Scene_Main_C.h"
#include "game/story/AniCon.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

using scene_test::kLongestTap;
using scene_test::kShortestTap;
using scene_test::ScreenSize;

constexpr int kListLength = 30;
constexpr int kCharacter = Game::Scene_MainRoom::kHomeCharacter;
constexpr const char* kCharacterSkeleton = "Assets/Game/Res/Spine/baozi.json";

// The first room's animated objects by list position, and how many
// animations each needs: the little monster and the jack-in-the-box three,
// every other one its look and its tap.
struct RoomObject {
    int position;
    size_t animations;
};
std::vector<RoomObject> FirstRoomObjects() {
    std::vector<RoomObject> objects;
    for (int position = Game::Scene_Main::kFirstObject; position <= Game::Scene_Main::kLastObject; ++position) {
        const int key = position - Game::Scene_Main::kKeyOffset;
        if (!Game::Scene_Main::UsedKey(key)) continue;
        const bool threeLooks = key == Game::Scene_Main::kMonster || key == Game::Scene_Main::kThreeLookProp;
        objects.push_back({position, threeLooks ? 3u : 2u});
    }
    return objects;
}
// The bedroom's: the switch and the lamp are played up to their animation 3.
std::vector<RoomObject> BedroomObjects() {
    std::vector<RoomObject> objects;
    for (int key = Game::Scene_Main_C::kFirstObject; key <= Game::Scene_Main_C::kLastObject; ++key) {
        const bool switched = key == Game::Scene_Main_C::kSwitch || key == Game::Scene_Main_C::kLamp;
        objects.push_back({key, switched ? 4u : 2u});
    }
    return objects;
}

// The main menu's buttons over the room, laid out on a 1280 x 720 canvas that
// expands: five along the bottom middle, two in the top right corner.
bool UnderMainMenuButtons(engine::Vector2 screen) {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    const float unit = std::min(w / 1280, h / 720);
    const bool bottomRow = std::abs(screen.x - w / 2) < (440 + 66 + 10) * unit && screen.y < (110 + 68 + 10) * unit;
    const bool topRight = screen.x > w - (280 + 78 + 10) * unit && screen.y > h - (60 + 40 + 10) * unit;
    return bottomRow || topRight;
}

class HomeRoomFixture : public scene_test::SceneAssetFixture {
protected:
    using SceneAssetFixture::SceneAssetFixture;

    void ExpectObjects(const std::vector<RoomObject>& objects) const {
        std::set<std::string> names;
        for (const RoomObject& o : objects) {
            SCOPED_TRACE(o.position);
            ASSERT_NE(At(o.position), nullptr);
            // The tap handler finds its record by the tapped object's name.
            EXPECT_TRUE(names.insert(At(o.position)->name()).second) << "a second object called " << At(o.position)->name();
            const auto data = DataAt(o.position);
            ASSERT_NE(data, nullptr) << "every room object is animated";
            EXPECT_GE(data->animations.size(), o.animations);
            for (size_t i = 0; i < data->animations.size(); ++i) EXPECT_GT(data->animations[i].duration, 0.5f) << i;
        }
    }

    void ExpectListAndBackground(const char* name) const {
        ASSERT_NE(scene_, nullptr);
        EXPECT_EQ(scene_->name(), name);
        auto* list = scene_->GetComponent<Game::GameObjList>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
        for (int position = 0; position < kListLength; ++position) EXPECT_NE(At(position), nullptr) << position;
        ExpectCoversEveryFittedScreen(0);
        EXPECT_NE(At(0)->GetComponent<engine::Collider2D>(), nullptr) << "the background takes the swipes";
        ASSERT_NE(SkeletonAt(kCharacter), nullptr);
        EXPECT_EQ(SkeletonAt(kCharacter)->skeletonDataAsset.path, kCharacterSkeleton) << "both rooms show the same character";
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
    }

    void ShowOn(ScreenSize screen) {
        engine::Screen::SetSize(screen.width, screen.height);
        ShowUnderFittedCamera();
        engine_->Step();
    }

    bool Reachable(engine::GameObject* go) const { return SceneAssetFixture::Reachable(go, UnderMainMenuButtons); }
    // Reached over a fair part of its picture, and at its middle, where a driven tap lands.
    void ExpectReachable(int position) const {
        engine::GameObject* go = At(position);
        EXPECT_TRUE(Reachable(go)) << "position " << position << " (" << go->name() << ")";
        const engine::Vector2 middle = go->GetComponent<engine::Renderer>()->WorldBounds().center();
        EXPECT_EQ(TopAt(camera_->WorldToScreenPoint({middle.x, middle.y, 0}).xy()), go) << "the middle of " << go->name();
    }

    // The character's picture lies inside what the fitted camera shows.
    void ExpectCharacterOnScreen(const char* where) const {
        const engine::Rect b = At(kCharacter)->GetComponent<engine::Renderer>()->WorldBounds();
        const float halfHeight = camera_->orthographicSize, halfWidth = halfHeight * camera_->aspect();
        EXPECT_GE(b.x, -halfWidth) << where;
        EXPECT_LE(b.x + b.width, halfWidth) << where;
        EXPECT_GE(b.y, -halfHeight) << where;
        EXPECT_LE(b.y + b.height, halfHeight) << where;
    }

    void Loop(int position, const char* animation) {
        ASSERT_NE(SkeletonAt(position)->state()->SetAnimation(0, animation, true), nullptr) << animation;
    }
};

class FirstRoomTest : public HomeRoomFixture {
protected:
    FirstRoomTest() : HomeRoomFixture("scenemain") {}
};

class BedroomTest : public HomeRoomFixture {
protected:
    BedroomTest() : HomeRoomFixture("scenemain_c") {}
};

TEST_F(FirstRoomTest, EveryListPositionHoldsWhatTheRoomTakesFromIt) {
    ExpectListAndBackground("scenemain");
    ExpectObjects(FirstRoomObjects());
    // The curtain and the light show look 1 and look 2 by their first two animations.
    for (int position : {Game::Scene_Main::kCurtain, Game::Scene_Main::kLight}) {
        ASSERT_NE(DataAt(position), nullptr) << position;
        EXPECT_GE(DataAt(position)->animations.size(), 2u) << position;
    }
    EXPECT_NE(At(Game::Scene_Main::kCurtain)->GetComponent<engine::Collider2D>(), nullptr) << "the curtain is tapped";
}

TEST_F(BedroomTest, EveryListPositionHoldsWhatTheRoomTakesFromIt) {
    ExpectListAndBackground("scenemain_c");
    ExpectObjects(BedroomObjects());
}

// The character the main menu sends off: a tap plays one of 4 to 8, each a
// short reaction; the send-offs 9 to 11 end within the wait before the curtain.
TEST_F(FirstRoomTest, TheHomeCharacterHasEveryAnimationItIsAskedFor) {
    const auto data = DataAt(kCharacter);
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->animations.size(), 12u);
    for (int tap = 4; tap <= 8; ++tap) {
        EXPECT_GE(data->animations[size_t(tap)].duration, kShortestTap) << tap;
        EXPECT_LE(data->animations[size_t(tap)].duration, kLongestTap) << tap;
    }
    const struct {
        int index;
        float wait;
    } kSendOffs[] = {{9, 3}, {10, 5}, {11, 6}};
    for (const auto& s : kSendOffs) {
        EXPECT_GE(data->animations[size_t(s.index)].duration, s.wait / 2) << s.index;
        EXPECT_LE(data->animations[size_t(s.index)].duration, s.wait) << s.index;
    }
    for (const char* name : {Game::Scene_MainRoom::kStanding, "sleep", Game::Scene_Main_C::kWalk, Game::Scene_Main_C::kYawn})
        EXPECT_GE(data->AnimationDuration(name), 0.5f) << name;
    EXPECT_NE(data->FindSkin(Game::Scene_Main_C::kOutfit), nullptr);
    EXPECT_NE(At(kCharacter)->GetComponent<engine::PolygonCollider2D>(), nullptr) << "asleep, the character's collider goes off";
}

class FirstRoomScreenTest : public FirstRoomTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { ShowOn(GetParam()); }
};
class BedroomScreenTest : public BedroomTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { ShowOn(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Screens, FirstRoomScreenTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });
INSTANTIATE_TEST_SUITE_P(Screens, BedroomScreenTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(FirstRoomScreenTest, EverythingTappedCanBeReachedAroundTheMainMenu) {
    for (const RoomObject& o : FirstRoomObjects()) ExpectReachable(o.position);
    ExpectReachable(Game::Scene_Main::kCurtain);
    ExpectReachable(kCharacter);
    ExpectCharacterOnScreen("awake");
    Shoot("scenemain_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

// Slid open, the panels still take the tap that closes them.
TEST_P(FirstRoomScreenTest, TheSlidPanelsCanBeTappedShut) {
    for (const auto& [key, x] : {std::pair{Game::Scene_Main::kPanelRight, Game::Scene_Main::kPanelSlide},
                                 std::pair{Game::Scene_Main::kPanelLeft, -Game::Scene_Main::kPanelSlide}}) {
        engine::Transform* panel = At(key + Game::Scene_Main::kKeyOffset)->transform();
        panel->SetPosition({x, panel->position().y, 0});
    }
    engine_->Step();
    ExpectReachable(Game::Scene_Main::kPanelRight + Game::Scene_Main::kKeyOffset);
    ExpectReachable(Game::Scene_Main::kPanelLeft + Game::Scene_Main::kKeyOffset);
}

// Asleep, the character lies on the bed, which takes the tap that wakes it.
TEST_P(FirstRoomScreenTest, TheCharacterSleepsOnTheBed) {
    At(kCharacter)->transform()->SetLocalPosition(Game::Scene_Main::kAsleepAt);
    At(kCharacter)->GetComponent<engine::Collider2D>()->set_enabled(false);
    Loop(kCharacter, "sleep");
    const int bed = Game::Scene_Main::kBed + Game::Scene_Main::kKeyOffset;
    Loop(Game::Scene_Main::kCurtain, "kai");
    engine_->StepSeconds(0.5);
    const engine::Rect sleeper = At(kCharacter)->GetComponent<engine::Renderer>()->WorldBounds();
    const engine::Rect b = At(bed)->GetComponent<engine::Renderer>()->WorldBounds();
    EXPECT_GE(sleeper.x, b.x);
    EXPECT_LE(sleeper.x + sleeper.width, b.x + b.width);
    EXPECT_GE(sleeper.y + sleeper.height / 2, b.y);
    EXPECT_LE(sleeper.y + sleeper.height / 2, b.y + b.height);
    ExpectReachable(bed);
    ExpectCharacterOnScreen("asleep");
    Shoot("scenemain_asleep_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

TEST_P(BedroomScreenTest, EverythingTappedCanBeReachedAroundTheMainMenu) {
    for (const RoomObject& o : BedroomObjects()) {
        if (o.position == Game::Scene_Main_C::kClothes) continue;  // behind the wardrobe until it slides
        ExpectReachable(o.position);
    }
    ExpectReachable(kCharacter);
    ExpectCharacterOnScreen("standing");
    Shoot("scenemain_c_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

// The wardrobe stands aside and the character by the clothes: both the
// clothes and the wardrobe (to slide it back) take taps.
TEST_P(BedroomScreenTest, TheClothesShowOnceTheWardrobeStandsAside) {
    At(Game::Scene_Main_C::kWardrobe)->transform()->SetPosition(Game::Scene_Main_C::kWardrobeAside);
    At(kCharacter)->transform()->SetPosition(Game::Scene_Main_C::kByTheWardrobe);
    At(kCharacter)->transform()->SetLocalEulerAngles(Game::Scene_Main_C::kFacingRight);
    engine_->Step();
    ExpectReachable(Game::Scene_Main_C::kClothes);
    ExpectReachable(Game::Scene_Main_C::kWardrobe);
    ExpectCharacterOnScreen("by the wardrobe");
    SkeletonAt(kCharacter)->skeleton()->SetSkin(Game::Scene_Main_C::kOutfit);
    Loop(kCharacter, Game::Scene_Main_C::kWalk);
    engine_->StepSeconds(0.3);
    Shoot("scenemain_c_outfit_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

TEST_P(BedroomScreenTest, TheCharacterYawnsByTheBed) {
    At(kCharacter)->transform()->SetPosition(Game::Scene_Main_C::kByTheBed);
    Loop(kCharacter, Game::Scene_Main_C::kYawn);
    engine_->StepSeconds(1.0);
    ExpectCharacterOnScreen("by the bed");
    ExpectReachable(Game::Scene_Main_C::kBed);
    Shoot("scenemain_c_yawn_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

}  // namespace
