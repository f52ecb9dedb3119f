// Chapter F's rhythm game as its script drives it: the stage's two loops, the
// perfect and miss bursts and the entrance puff, the fruit kinds and the item
// template the pieces are copied from, the two lanes with their marks on the
// fruit's path, the friends in their outfits with what they play on the stage,
// and what the child must see and tap on every shape of screen, clear of the
// HUD's home button and fruit counter. Pictures of a play are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/games/Scene_Fgame.h"
#include "game/story/Fgameobj.h"
#include "game/story/GameCamera.h"
#include "tests/game/games/MiniGameScreenAreas.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

using game_screen::Inside;
using game_screen::Overlap;
using scene_test::ScreenSize;

using Game::Scene_Fgame;

constexpr int kStage = Scene_Fgame::kStage, kPerfect = Scene_Fgame::kPerfectEffect, kMiss = Scene_Fgame::kMissEffect,
              kFruits = Scene_Fgame::kFruitParent, kItem = Scene_Fgame::kItemTemplate, kHolder = Scene_Fgame::kRoleHolder,
              kEntrance = Scene_Fgame::kEntranceEffect, kFirstPinned = Scene_Fgame::kFirstRaised;
constexpr int kLanes[] = {Scene_Fgame::kLeftLane, Scene_Fgame::kRightLane};
// Where a tap on each lane is perfect, within the lane.
const engine::Vector2 kMarks[] = {Scene_Fgame::MarkOf(Scene_Fgame::kLeft), Scene_Fgame::MarkOf(Scene_Fgame::kRight)};
// How the game dresses a piece and places the character under the holder.
constexpr float kItemScale = 0.8f, kRoleScale = Scene_Fgame::kRoleScale;
const engine::Vector3 kRoleAt{-0.16f, -0.46f, 0.2f};
// A child's fingertip, in world units at the widest screen's camera.
constexpr float kFingertip = 1.2f;
// A new piece comes down every 4.5 s or so on each lane, about 2.3 s apart on
// the stage: the friend's bite ends before the next piece can be eaten.
constexpr float kLongestBite = 1.5f;

struct Role {
    const char* name;
    const char* skin;
};
const Role kRoles[] = {{"bao", "qkl_maozi"}, {"xiong", "qkl_yifu"}, {"yang", "qkl_yifu"}};

std::shared_ptr<const engine::SkeletonData> RigOf(const char* name) {
    return engine::SkeletonDataCache::Get(std::string("Assets/Game/Res/Spine/") + name + ".json");
}

class SceneFgameAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneFgameAssetTest() : SceneAssetFixture("scene_fgame") {}

    engine::Transform* Lane(int lane) const { return At(kLanes[lane])->transform(); }
    engine::GameObject* MarkOf(int lane) const {
        engine::Transform* mark = Lane(lane)->Find("mark");
        return mark ? mark->gameObject() : nullptr;
    }
    std::vector<engine::GameObject*> Fruits() const {
        std::vector<engine::GameObject*> out;
        engine::Transform* parent = At(kFruits)->transform();
        for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject());
        return out;
    }

    // The character as the game loads it, grown to its full size.
    engine::GameObject* LoadRole(const Role& role) {
        std::string error;
        engine::GameObject* prefab = engine::PrefabReader::Read(
            engine_->world(), scene_test::AssetText(std::string("Entityprefab/") + role.name + ".prefab"), role.name, error);
        EXPECT_NE(prefab, nullptr) << error;
        if (!prefab) return nullptr;
        engine::GameObject* go = engine_->world().Instantiate(*prefab, At(kHolder)->transform());
        go->transform()->SetLocalPosition(kRoleAt);
        go->transform()->SetLocalScale({kRoleScale, kRoleScale, kRoleScale});
        go->transform()->SetLocalEulerAngles({0, 180, 0});
        auto* skeleton = go->GetComponent<engine::SkeletonAnimation>();
        skeleton->initialSkinName = role.skin;
        skeleton->Initialize(true);
        skeleton->state()->SetAnimation(0, "heihei", true);
        return go;
    }
    // A piece of fruit copied from the template as the game makes one, at a point of its lane.
    engine::GameObject* Piece(int lane, int fruit, engine::Vector2 at) {
        engine::GameObject* go = engine_->world().Instantiate(*At(kItem), Lane(lane));
        go->GetComponent<engine::SpriteRenderer>()->set_sprite(Fruits()[size_t(fruit)]->GetComponent<engine::SpriteRenderer>()->sprite());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->transform()->SetLocalScale({kItemScale, kItemScale, kItemScale});
        go->SetActive(true);
        return go;
    }
    engine::GameObject* Burst(int effect, engine::GameObject* on, float seconds) {
        engine::GameObject* go = engine_->world().Instantiate(*At(effect), on->transform());
        go->transform()->SetLocalPosition({0, 0, 0});
        go->SetActive(true);
        auto* skeleton = go->GetComponent<engine::SkeletonAnimation>();
        engine::TrackEntry* e = skeleton->state()->SetAnimation(0, effect == kPerfect ? "perfect" : "miss", false);
        if (e) e->trackTime = seconds;
        return go;
    }
    void PinEdges() {
        const float rise = Game::GameCamera::kDesignSize - Game::GameCamera::FittedSize();
        for (int i = 0; i < 2; ++i) {
            engine::Transform* t = At(kFirstPinned + i)->transform();
            engine::Vector3 p = t->localPosition();
            p.y += rise;
            t->SetLocalPosition(p);
        }
    }
    engine::Rect OnScreen(const engine::Rect& world) const { return game_screen::OnScreen(*camera_, world); }
    void ExpectSeen(engine::GameObject* go) const {
        SCOPED_TRACE(go->name());
        const engine::Rect shown = OnScreen(game_screen::BoundsOf(go));
        EXPECT_TRUE(Inside(shown, game_screen::ScreenRect())) << "off the screen";
        ExpectClearOfHud(shown);
    }
    static void ExpectClearOfHud(const engine::Rect& shown) {
        EXPECT_FALSE(Overlap(shown, game_screen::HomeButtonOnScreen())) << "under the home button";
        EXPECT_FALSE(Overlap(shown, game_screen::HudElementOnScreen("FCounter"))) << "under the fruit counter";
    }
    void Shoot(const std::string& path) { SceneAssetFixture::Shoot(path, {0, 0}, Game::GameCamera::FittedSize()); }
};

TEST_F(SceneFgameAssetTest, EveryListPositionHoldsWhatTheGameTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_fgame");
    ExpectCoversEveryFittedScreen(0);
    for (int position : {kStage, kPerfect, kMiss, kEntrance}) {
        SCOPED_TRACE(position);
        ASSERT_NE(DataAt(position), nullptr);
        EXPECT_NE(At(position)->GetComponent<engine::Renderer>(), nullptr);
    }
    EXPECT_TRUE(At(kStage)->activeSelf());
    for (int hidden : {kPerfect, kMiss, kItem, kEntrance, kFruits})
        EXPECT_FALSE(At(hidden)->activeSelf()) << hidden << " is the game's to show";

    const std::vector<engine::GameObject*> fruits = Fruits();
    EXPECT_GE(fruits.size(), 5u) << "a few kinds of fruit to draw from";
    std::set<const engine::Sprite*> kinds;
    for (engine::GameObject* fruit : fruits) {
        SCOPED_TRACE(fruit->name());
        auto* sprite = fruit->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite(), nullptr);
        kinds.insert(sprite->sprite().get());
        // Every kind fills about the same place on the chute and under the finger.
        const engine::Rect b = sprite->sprite()->bounds();
        EXPECT_GT(std::max(b.width, b.height), 1.2f);
        EXPECT_LT(std::max(b.width, b.height), 1.9f);
    }
    EXPECT_EQ(kinds.size(), fruits.size()) << "two kinds look the same";

    engine::GameObject* item = At(kItem);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetComponent<engine::SpriteRenderer>(), nullptr) << "the game sets a fruit's picture on each piece";
    EXPECT_NE(item->GetComponent<engine::Collider2D>(), nullptr) << "a piece answers a tap";
    // A child under a piece is taken for a tip in progress.
    EXPECT_EQ(item->transform()->childCount(), 0);
    ASSERT_NE(At(kHolder), nullptr);
    EXPECT_EQ(At(kHolder)->transform()->childCount(), 0) << "the game puts the character in the holder";
    for (int lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        ASSERT_NE(At(kLanes[lane]), nullptr);
        ASSERT_NE(MarkOf(lane), nullptr) << "the child sees where a tap is perfect";
        const engine::Vector3 mark = MarkOf(lane)->transform()->localPosition();
        EXPECT_NEAR(mark.x, kMarks[lane].x, 1e-3f);
        EXPECT_NEAR(mark.y, kMarks[lane].y, 1e-3f);
        EXPECT_NE(MarkOf(lane)->GetComponent<engine::SpriteRenderer>(), nullptr);
    }
    for (int i = 0; i < 2; ++i) EXPECT_NE(At(kFirstPinned + i), nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneFgameAssetTest, EveryAnimationTheGamePlaysIsThereAndFitsItsBeat) {
    ASSERT_NE(scene_, nullptr);
    for (const char* loop : {"daiji", "animation"}) EXPECT_GT(DataAt(kStage)->AnimationDuration(loop), 0.4f) << loop;
    EXPECT_GT(DataAt(kEntrance)->AnimationDuration("dong"), 0.3f);
    EXPECT_LT(DataAt(kEntrance)->AnimationDuration("dong"), 1.5f) << "the character grows in half a second";
    // The bursts run at double speed and a piece takes no tap until its burst is over.
    for (auto [position, name] : {std::pair{kPerfect, "perfect"}, std::pair{kMiss, "miss"}}) {
        const float shown = DataAt(position)->AnimationDuration(name) / 2;
        EXPECT_GT(shown, 0.3f) << name;
        EXPECT_LT(shown, 1.0f) << name;
    }
    for (const Role& role : kRoles) {
        SCOPED_TRACE(role.name);
        const auto rig = RigOf(role.name);
        ASSERT_NE(rig, nullptr);
        EXPECT_NE(rig->FindSkin(role.skin), nullptr);
        for (const char* name : {"heihei", "f_game1", "B_game_tiao"}) EXPECT_GT(rig->AnimationDuration(name), 0) << name;
        EXPECT_LE(rig->AnimationDuration("f_game1"), kLongestBite);
    }
}

TEST_F(SceneFgameAssetTest, EachMarkLiesOnItsLanesPathBeforeTheMissLine) {
    for (int lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        const std::vector<engine::Vector3> path = Game::Fgameobj::PathFor(lane + 1);
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vector2 a = path[i].xy(), b = path[i + 1].xy(), d = b - a;
            const float t = std::clamp(engine::Vector2::Dot(kMarks[lane] - a, d) / engine::Vector2::Dot(d, d), 0.0f, 1.0f);
            nearest = std::min(nearest, (kMarks[lane] - (a + d * t)).magnitude());
        }
        EXPECT_LT(nearest, 0.1f) << "a piece passes right over the mark";
        EXPECT_GT(kMarks[lane].y, Game::Fgameobj::kMissedBelowY);
    }
}

class SceneFgameScreenTest : public SceneFgameAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(Screens, SceneFgameScreenTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneFgameScreenTest, WhatTheChildWatchesAndTapsIsOnScreenAndClearOfTheHud) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    PinEdges();
    for (const Role& role : kRoles) {
        SCOPED_TRACE(role.name);
        engine::GameObject* go = LoadRole(role);
        ASSERT_NE(go, nullptr);
        engine_->Step();
        ExpectSeen(go);
        engine_->world().DestroyImmediate(go);
    }
    for (int lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane);
        ExpectSeen(MarkOf(lane));
        ExpectSeen(Lane(lane)->Find("chute")->gameObject());
        // The whole glide down to the mark is in view, and so is a burst on the mark.
        const std::vector<engine::Vector3> path = Game::Fgameobj::PathFor(lane + 1);
        for (const engine::Vector3& p : path) {
            if (p.y < kMarks[lane].y - 0.2f) break;
            engine::GameObject* gliding = Piece(lane, 0, p.xy());
            ExpectSeen(gliding);
            engine_->world().DestroyImmediate(gliding);
        }
        engine::GameObject* piece = Piece(lane, 1, kMarks[lane]);
        engine::GameObject* burst = Burst(kPerfect, piece, 0.3f);
        engine_->Step();
        ExpectSeen(burst);
        engine_->world().DestroyImmediate(burst);
        // A finger anywhere near the mark finds the piece passing over it.
        auto* circle = piece->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_GE(2 * circle->radius * kItemScale, kFingertip);
        engine_->Step();
        const engine::Vector3 mark = Lane(lane)->TransformPoint({kMarks[lane].x, kMarks[lane].y, 0});
        for (engine::Vector2 off : {engine::Vector2{0, 0}, {0.5f, 0}, {-0.5f, 0}, {0, 0.5f}, {0, -0.5f}}) {
            const engine::Vector2 screen = camera_->WorldToScreenPoint({mark.x + off.x, mark.y + off.y, 0}).xy();
            EXPECT_EQ(TopAt(screen), piece) << off.x << ", " << off.y;
        }
        EXPECT_LT(Scene_Fgame::kPerfectDistance, 2 * circle->radius * kItemScale) << "a perfect tap lands on the piece";
    }
    Play(kEntrance, "dong", 0.4f);
    engine_->Step();
    ExpectSeen(At(kEntrance));
    for (int i = 0; i < 2; ++i) {
        const engine::Rect shown = OnScreen(game_screen::BoundsOf(At(kFirstPinned + i)));
        EXPECT_TRUE(Overlap(shown, game_screen::ScreenRect())) << "the bottom corners show on every screen";
    }
}

// The friend on the stage with fruit on both chutes, a perfect bite and a miss.
TEST_P(SceneFgameScreenTest, PicturesOfThePlay) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    PinEdges();
    const std::string size = scene_test::ScreenName(GetParam());
    SkeletonAt(kStage)->state()->SetAnimation(0, "animation", true);
    LoadRole(kRoles[0]);
    const std::vector<engine::Vector3> left = Game::Fgameobj::PathFor(1), right = Game::Fgameobj::PathFor(2);
    Piece(0, 0, left[1].xy());
    Piece(0, 2, left[5].xy());
    Piece(1, 3, right[3].xy());
    Piece(1, 5, right[6].xy());
    engine_->StepSeconds(0.5);
    Shoot("scene_fgame_chutes_" + size + ".png");
    Burst(kPerfect, Piece(0, 4, kMarks[0]), 0.35f);
    Burst(kMiss, Piece(1, 6, right[4].xy()), 0.3f);
    engine_->Step();
    Shoot("scene_fgame_taps_" + size + ".png");
}

}  // namespace
