// Chapter D's windmill game as its script drives it: every object the script
// takes by list position is there with the animations it plays, a windmill's
// spin takes over smoothly from its spin-up, the number board shows one digit
// at a time through its window, and what the child must see or tap stays on
// screen and clear of the HUD for every count of windmills on every shape of
// screen. Pictures of the counting and the spinning are written for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/GameCamera.h"
#include "game/story/ObjButton.h"
#include "tests/game/games/MiniGameScreenAreas.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

using game_screen::BoundsOf;
using game_screen::HomeButtonOnScreen;
using game_screen::Inside;
using game_screen::Overlap;
using game_screen::ScreenRect;
using scene_test::ScreenSize;

// Where the game finds its objects.
constexpr int kFirstWindmill = 1, kMostWindmills = 4, kStrip = 5, kMask = 6, kObjectsParent = 7, kGroup = 8,
              kTapButton = 19;
// The mask rests at this scale and pulses up to the next.
constexpr float kMaskRest = 11, kMaskPulse = 13;
// A windmill pops to this scale while it is counted.
constexpr float kPopScale = 1.3f;
// The game waits this long after "start_zhuan" before it loops "idle_zhuan".
constexpr float kSpinUpSeconds = 2;
// Where the game puts the windmill group for each count.
struct Count {
    int windmills;
    float groupX;
};
constexpr Count kCounts[] = {{2, 3.04f}, {3, 1.37f}, {4, -0.15f}};
constexpr float kGroupY = 2.89f, kGroupZ = 9.62f;
// The number strip's local x for each digit.
constexpr float kStripX[] = {0.685f, 0.546f, 0.407f, 0.252f, 0.087f, -0.061f, -0.219f, -0.36f, -0.519f, -0.68f};
// A child's finger must not miss the button: far bigger than a fingertip.
constexpr float kSmallestButton = 2.0f;

engine::GameObject* Child(engine::GameObject* go, int index) {
    return go && go->transform()->childCount() > index ? go->transform()->GetChild(index)->gameObject() : nullptr;
}

const engine::Sprite* SpriteOf(engine::GameObject* go) {
    auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite().get() : nullptr;
}

// The angle of the blades `time` into an animation, as the runtime poses it.
float BladesAt(const std::shared_ptr<const engine::SkeletonData>& data, const char* animation, float time) {
    engine::Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    data->FindAnimation(animation)->Apply(skeleton, time);
    return skeleton.FindBone("blades")->rotation;
}

// Two angles that show the same pose of four blades a quarter turn apart.
float QuarterTurnApart(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 90.0f);
    return std::min(d, 90 - d);
}

class SceneDgameAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneDgameAssetTest() : SceneAssetFixture("scene_dgame") {}

    engine::GameObject* Windmill(int number) const { return At(kFirstWindmill + number - 1); }

    // The group placed and its first `count` windmills shown, as a play starts.
    void StandWindmills(const Count& count) {
        At(kGroup)->transform()->SetLocalPosition({count.groupX, kGroupY, kGroupZ});
        for (int n = 1; n <= kMostWindmills; ++n) Windmill(n)->SetActive(n <= count.windmills);
    }
    void ScaleWindmills(float scale) {
        for (int n = 1; n <= kMostWindmills; ++n) Windmill(n)->transform()->SetLocalScale({scale, scale, scale});
    }
    void ShowNumber(int n, float maskScale) {
        At(kStrip)->SetActive(true);
        At(kStrip)->transform()->SetLocalPosition({kStripX[n], 0, 0});
        At(kMask)->transform()->SetLocalScale({maskScale, maskScale, maskScale});
    }
    std::vector<engine::GameObject*> Objects() const {
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < At(kObjectsParent)->transform()->childCount(); ++i)
            objects.push_back(Child(At(kObjectsParent), i));
        return objects;
    }

    engine::Rect ButtonBox() const {
        auto* box = At(kTapButton)->GetComponent<engine::BoxCollider2D>();
        EXPECT_NE(box, nullptr);
        return box ? game_screen::WorldBox(*box) : engine::Rect{};
    }
    engine::Rect OnScreen(const engine::Rect& world) const { return game_screen::OnScreen(*camera_, world); }
    // The board's window: the plate behind it, which shows through it when no digit does.
    engine::Rect Window() const {
        const engine::Transform* plate = At(kMask)->transform()->parent()->Find("number_plate");
        if (!plate) ADD_FAILURE() << "the number board has no plate";
        return plate ? BoundsOf(plate->gameObject()) : engine::Rect{};
    }

    std::shared_ptr<engine::Texture> Frame() {
        auto* render = engine_->GetSystem<engine::RenderSystem>();
        render->RenderFrame(engine_->world());
        return render->CaptureScreen();
    }
    void Shoot(const std::string& path) { SceneAssetFixture::Shoot(path, {0, 0}, Game::GameCamera::FittedSize()); }
};

TEST_F(SceneDgameAssetTest, EveryListPositionHoldsWhatTheGameTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_dgame");
    for (int position : {kStrip, kMask, kObjectsParent, kGroup, kTapButton}) ASSERT_NE(At(position), nullptr) << position;
    std::set<engine::GameObject*> windmills;
    for (int n = 1; n <= kMostWindmills; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(DataAt(kFirstWindmill + n - 1), nullptr) << "no readable skeleton";
        // The group is placed for the windmills it holds.
        EXPECT_EQ(Windmill(n)->transform()->parent(), At(kGroup)->transform());
        windmills.insert(Windmill(n));
    }
    EXPECT_EQ(windmills.size(), size_t(kMostWindmills));
    // The strip stands at y 0 of the mask, so it sits in the window and pulses with it.
    EXPECT_EQ(At(kStrip)->transform()->parent(), At(kMask)->transform());
    EXPECT_NE(SpriteOf(At(kStrip)), nullptr);
    EXPECT_NE(SpriteOf(At(kMask)), nullptr);
    EXPECT_FLOAT_EQ(At(kMask)->transform()->localScale().x, kMaskRest) << "the pulse ends at the rest scale";
    // Four windmills must each have something to blow away.
    const auto objects = Objects();
    EXPECT_GE(objects.size(), size_t(kMostWindmills));
    for (engine::GameObject* object : objects) EXPECT_NE(SpriteOf(object), nullptr) << object->name();
    // Nothing blown away may catch the finger meant for the button.
    EXPECT_TRUE(At(kObjectsParent)->GetComponentsInChildren<engine::Collider2D>(true).empty());
    EXPECT_NE(At(kTapButton)->GetComponent<Game::ObjButton>(), nullptr);
    EXPECT_NE(SpriteOf(At(kTapButton)), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneDgameAssetTest, EveryWindmillSpinsUpAndOnWithoutAJump) {
    ASSERT_NE(scene_, nullptr);
    for (int n = 1; n <= kMostWindmills; ++n) {
        SCOPED_TRACE(n);
        const auto data = DataAt(kFirstWindmill + n - 1);
        ASSERT_NE(data, nullptr);
        for (const char* name : {"idle", "start_zhuan", "idle_zhuan"}) {
            ASSERT_NE(data->FindAnimation(name), nullptr) << name;
            EXPECT_GT(data->AnimationDuration(name), 0) << name;
        }
        ASSERT_NE(data->FindBoneIndex("blades"), -1);
        const float spinUp = data->AnimationDuration("start_zhuan"), turn = data->AnimationDuration("idle_zhuan");
        // The spin-up is over when the game loops the spin.
        EXPECT_LE(spinUp, kSpinUpSeconds);
        // The loop and the hand-over from the spin-up show no jump of the blades.
        EXPECT_LT(QuarterTurnApart(BladesAt(data, "idle_zhuan", 0), BladesAt(data, "idle_zhuan", turn)), 1.0f);
        EXPECT_LT(QuarterTurnApart(BladesAt(data, "start_zhuan", spinUp), BladesAt(data, "idle_zhuan", 0)), 1.0f);
        // ... nor a change of speed: the spin-up ends at the speed of the spin.
        constexpr float kStep = 0.02f;
        const float endSpeed = (BladesAt(data, "start_zhuan", spinUp) - BladesAt(data, "start_zhuan", spinUp - kStep)) / kStep;
        const float loopSpeed = (BladesAt(data, "idle_zhuan", kStep) - BladesAt(data, "idle_zhuan", 0)) / kStep;
        EXPECT_NEAR(endSpeed, loopSpeed, std::abs(loopSpeed) * 0.2f);
        // A spin a child sees as a spin: at least a turn a second, and the spin-up starts slowly.
        EXPECT_GE(std::abs(loopSpeed), 360.0f);
        const float startSpeed = (BladesAt(data, "start_zhuan", kStep) - BladesAt(data, "start_zhuan", 0)) / kStep;
        EXPECT_LT(std::abs(startSpeed), std::abs(loopSpeed) / 4);
        // Standing still, the blades only rock.
        for (float t = 0; t <= data->AnimationDuration("idle"); t += 0.25f)
            EXPECT_LT(std::abs(BladesAt(data, "idle", t)), 20.0f) << t;
    }
}

// The digits stand side by side on one strip behind the meadow's sky; only
// the one under the window may show, also while the mask pulses.
TEST_F(SceneDgameAssetTest, TheNumberShowsOneDigitAtATimeThroughItsWindow) {
    ASSERT_NE(scene_, nullptr);
    // The widest screen shows the most of the strip's neighbours.
    engine::Screen::SetSize(840, 360);
    ShowUnderFittedCamera();
    const engine::Rect window = OnScreen(Window());
    for (float maskScale : {kMaskRest, kMaskPulse}) {
        SCOPED_TRACE(maskScale);
        At(kMask)->transform()->SetLocalScale({maskScale, maskScale, maskScale});
        At(kStrip)->SetActive(false);
        const auto blank = Frame();
        std::set<std::vector<int>> looks;
        for (int n = 0; n <= 9; ++n) {
            SCOPED_TRACE(n);
            ShowNumber(n, maskScale);
            const auto shown = Frame();
            std::vector<int> changed;
            int outside = 0;
            for (int y = 0; y < shown->height(); ++y) {
                for (int x = 0; x < shown->width(); ++x) {
                    const engine::Color a = shown->GetPixel(x, y), b = blank->GetPixel(x, y);
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.05f) continue;
                    changed.push_back(y * shown->width() + x);
                    if (!Inside({float(x), float(y), 1, 1}, window)) ++outside;
                }
            }
            EXPECT_EQ(outside, 0) << "a digit shows outside the window";
            EXPECT_GT(changed.size(), size_t(window.width * window.height * 0.05f)) << "the digit is hardly there";
            looks.insert(changed);
        }
        EXPECT_EQ(looks.size(), 10u) << "two digits look the same";
    }
}

class SceneDgameScreenTest : public SceneDgameAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(Screens, SceneDgameScreenTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2520, 1080}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneDgameScreenTest, WhatTheChildWatchesIsOnScreenAndClearOfTheHud) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    engine_->Step();
    const engine::Rect screen = ScreenRect(), home = HomeButtonOnScreen();
    // The meadow fills the screen: no edge of nothing.
    EXPECT_TRUE(Inside(screen, OnScreen(BoundsOf(At(0)))));
    const engine::Rect window = Window(), button = ButtonBox();
    for (const Count& count : kCounts) {
        SCOPED_TRACE(count.windmills);
        StandWindmills(count);
        for (float scale : {1.0f, kPopScale}) {
            SCOPED_TRACE(scale);
            ScaleWindmills(scale);
            for (int n = 1; n <= count.windmills; ++n) {
                const engine::Rect shown = OnScreen(BoundsOf(Windmill(n)));
                EXPECT_TRUE(Inside(shown, screen)) << "windmill " << n << " off the screen";
                EXPECT_FALSE(Overlap(shown, home)) << "windmill " << n << " under the home button";
                EXPECT_FALSE(Overlap(BoundsOf(Windmill(n)), button)) << "windmill " << n << " over the button";
                if (scale == 1.0f) {
                    EXPECT_FALSE(Overlap(BoundsOf(Windmill(n)), window)) << "windmill " << n << " over the number";
                }
            }
        }
        ScaleWindmills(1);
    }
    EXPECT_TRUE(Inside(OnScreen(window), screen));
    EXPECT_FALSE(Overlap(OnScreen(window), home));
    for (engine::GameObject* object : Objects()) {
        SCOPED_TRACE(object->name());
        const engine::Rect shown = OnScreen(BoundsOf(object));
        EXPECT_TRUE(Inside(shown, screen)) << "off the screen";
        EXPECT_FALSE(Overlap(shown, home)) << "under the home button";
        EXPECT_FALSE(Overlap(BoundsOf(object), button)) << "hidden under the tap button";
    }
    EXPECT_GE(std::min(button.width, button.height), kSmallestButton);
    EXPECT_TRUE(Inside(OnScreen(button), screen));
    EXPECT_FALSE(Overlap(OnScreen(button), home));
    EXPECT_EQ(TopAt(OnScreen(button).center()), At(kTapButton));
}

// The counting of three with the number at 3, and four windmills at play:
// two spinning, one spinning up, half the leaves gone and the tap button out.
TEST_P(SceneDgameScreenTest, PicturesOfThePlay) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    const std::string size = scene_test::ScreenName(GetParam());
    At(kTapButton)->SetActive(false);
    StandWindmills(kCounts[1]);
    ShowNumber(3, kMaskRest);
    for (int n = 1; n <= 3; ++n) Play(kFirstWindmill + n - 1, "idle", 0.5f);
    Windmill(3)->transform()->SetLocalScale({kPopScale, kPopScale, kPopScale});
    engine_->Step();
    Shoot("scene_dgame_counting_" + size + ".png");
    Windmill(3)->transform()->SetLocalScale({1, 1, 1});
    StandWindmills(kCounts[2]);
    ShowNumber(2, kMaskRest);
    Play(kFirstWindmill, "idle_zhuan", 0.1f);
    Play(kFirstWindmill + 1, "idle_zhuan", 0.3f);
    Play(kFirstWindmill + 2, "start_zhuan", 1.2f);
    Play(kFirstWindmill + 3, "idle", 0.5f);
    const auto objects = Objects();
    for (size_t i = 0; i < objects.size() / 2; ++i) objects[i]->SetActive(false);
    At(kTapButton)->SetActive(true);
    engine_->Step();
    Shoot("scene_dgame_spinning_" + size + ".png");
}

}  // namespace
