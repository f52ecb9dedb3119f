// Chapter E's door game as its script drives it: the four shape friends with a
// skin for every shape and a collider a fingertip finds, the four doors that
// open and close and are found under a carried friend, the door pictures and
// the ten shape pictures in shape order, and what the child must see on screen
// and clear of the HUD on every shape of screen once the edges are pinned.
// Pictures of a play are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OutlineCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/games/Scene_Egame.h"
#include "game/story/GameCamera.h"
#include "tests/game/games/MiniGameScreenAreas.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

using scene_test::ScreenSize;

using Game::Scene_Egame;
using game_screen::Inside;
using game_screen::Overlap;

constexpr int kPairs = Scene_Egame::kPairs, kShapes = Scene_Egame::kShapeCount;
// The game's scales: a friend and a door picture at rest, a picture at the
// top of its pulse, and a carried copy under the holder.
constexpr float kFriendScale = 1.4f, kPictureScale = 1.4f, kPulseScale = 2.5f, kCarriedScale = 0.8f;
// A child's fingertip, in world units at the widest screen's camera.
constexpr float kFingertip = 1.2f;
// A match keeps dragging blocked while the door opens; the picture's pulse
// runs four seconds, and the door should be open and shut again by then.
constexpr float kLongestOpening = 3.0f, kLongestClosing = 1.5f;

const engine::Sprite* SpriteOf(engine::GameObject* go) {
    auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite().get() : nullptr;
}

engine::Rect Around(const std::vector<engine::Vector2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// How much picture a pose draws: the area of all its triangles, so a door
// swung aside draws less than one that fills its doorway.
float PoseArea(const std::shared_ptr<const engine::SkeletonData>& data, const engine::Animation& a, float time) {
    engine::Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    a.Apply(skeleton, time);
    skeleton.UpdateWorldTransform();
    engine::MeshData mesh;
    skeleton.BuildMesh(mesh);
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const engine::Vector2 p = mesh.vertices[size_t(mesh.indices[i])].position;
        const engine::Vector2 q = mesh.vertices[size_t(mesh.indices[i + 1])].position;
        const engine::Vector2 r = mesh.vertices[size_t(mesh.indices[i + 2])].position;
        area += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return area;
}

class SceneEgameAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneEgameAssetTest() : SceneAssetFixture("scene_egame") {}

    engine::GameObject* Friend(int i) const { return At(Scene_Egame::kFirstCharacter + i); }
    engine::GameObject* Door(int i) const { return At(Scene_Egame::kFirstDoor + i); }
    engine::GameObject* Picture(int i) const { return At(Scene_Egame::kFirstDoorPicture + i); }
    engine::GameObject* ShapePicture(int shape) const { return At(Scene_Egame::kFirstShapePicture + shape); }
    static const char* Skin(int shape) { return Scene_Egame::Shapes()[size_t(shape)].skin; }

    void Dress(int i, const char* skin) {
        Friend(i)->transform()->SetLocalScale({kFriendScale, kFriendScale, kFriendScale});
        auto* skeleton = SkeletonAt(Scene_Egame::kFirstCharacter + i);
        skeleton->initialSkinName = skin;
        skeleton->Initialize(true);
        skeleton->state()->SetAnimation(0, "idle", true);
    }
    void ShowPicture(int door, int shape, float scale) {
        Picture(door)->GetComponent<engine::SpriteRenderer>()->set_sprite(
            ShapePicture(shape)->GetComponent<engine::SpriteRenderer>()->sprite());
        Picture(door)->transform()->SetLocalScale({scale, scale, 1});
    }
    // The pairs the game pins to the bottom and top edges, moved as it moves them.
    void PinEdges() {
        const float rise = Game::GameCamera::kDesignSize - Game::GameCamera::FittedSize();
        for (int i = 0; i < 2; ++i) {
            MoveUp(At(Scene_Egame::kFirstRaised + i), rise);
            MoveUp(At(Scene_Egame::kFirstLowered + i), -rise);
        }
    }
    static void MoveUp(engine::GameObject* go, float by) {
        engine::Vector3 p = go->transform()->localPosition();
        p.y += by;
        go->transform()->SetLocalPosition(p);
    }
    std::vector<engine::GameObject*> Pinned() const {
        return {At(Scene_Egame::kFirstRaised), At(Scene_Egame::kFirstRaised + 1), At(Scene_Egame::kFirstLowered),
                At(Scene_Egame::kFirstLowered + 1)};
    }
    // A copy of friend `i` carried by the holder at a world point, as a drag shows it.
    engine::GameObject* Carry(int i, engine::Vector2 at) {
        engine::GameObject* holder = At(Scene_Egame::kDragHolder);
        holder->SetActive(true);
        holder->transform()->SetPosition({at.x, at.y, 0});
        engine::GameObject* copy = engine_->world().Instantiate(*Friend(i), holder->transform());
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->transform()->SetLocalScale({kCarriedScale, kCarriedScale, 0.5f});
        copy->GetComponent<engine::Collider2D>()->set_enabled(false);
        copy->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, "idle2", true);
        Friend(i)->GetComponent<engine::Renderer>()->set_enabled(false);
        return copy;
    }

    engine::Rect OnScreen(const engine::Rect& world) const { return game_screen::OnScreen(*camera_, world); }
    engine::Rect BoundsOf(engine::GameObject* go) const {
        auto* renderer = go->GetComponent<engine::Renderer>();
        EXPECT_NE(renderer, nullptr) << go->name();
        return renderer ? renderer->WorldBounds() : engine::Rect{};
    }
    static engine::Rect ColliderOf(engine::GameObject* go) {
        auto* outline = go->GetComponent<engine::OutlineCollider2D>();
        EXPECT_NE(outline, nullptr) << go->name();
        return outline ? Around(outline->WorldOutline()) : engine::Rect{};
    }
    void ExpectSeen(engine::GameObject* go, const engine::Rect& screen, const engine::Rect& home) const {
        SCOPED_TRACE(go->name());
        const engine::Rect shown = OnScreen(BoundsOf(go));
        EXPECT_TRUE(Inside(shown, screen)) << "off the screen";
        EXPECT_FALSE(Overlap(shown, home)) << "under the home button";
    }
    void Shoot(const std::string& path) { SceneAssetFixture::Shoot(path, {0, 0}, Game::GameCamera::FittedSize()); }
};

TEST_F(SceneEgameAssetTest, EveryListPositionHoldsWhatTheGameTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_egame");
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(i);
        // The game reads which friend and which door from the number in the name.
        ASSERT_NE(Friend(i), nullptr);
        EXPECT_EQ(Friend(i)->name(), "niu" + std::to_string(i + 1));
        EXPECT_NE(Friend(i)->GetComponent<engine::Renderer>(), nullptr);
        EXPECT_NE(Friend(i)->GetComponent<engine::PolygonCollider2D>(), nullptr);
        ASSERT_NE(DataAt(Scene_Egame::kFirstCharacter + i), nullptr);
        EXPECT_EQ(DataAt(Scene_Egame::kFirstCharacter + i), DataAt(Scene_Egame::kFirstCharacter))
            << "one friend skeleton, dressed per shape";
        ASSERT_NE(Door(i), nullptr);
        EXPECT_EQ(Door(i)->name(), "door" + std::to_string(i + 1));
        ASSERT_NE(DataAt(Scene_Egame::kFirstDoor + i), nullptr);
        EXPECT_NE(Door(i)->GetComponent<engine::OutlineCollider2D>(), nullptr) << "a carried friend must find the door";
        ASSERT_NE(Picture(i), nullptr);
        EXPECT_NE(SpriteOf(Picture(i)), nullptr);
        // A picture that caught the finger would hide its door from a carried friend.
        EXPECT_EQ(Picture(i)->GetComponent<engine::Collider2D>(), nullptr);
    }
    engine::GameObject* holder = At(Scene_Egame::kDragHolder);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 0) << "the game puts one carried copy under it";
    EXPECT_FALSE(holder->activeSelf()) << "the holder shows only while a friend is carried";
    std::set<const engine::Sprite*> shapes;
    for (int shape = 0; shape < kShapes; ++shape) {
        engine::GameObject* picture = ShapePicture(shape);
        ASSERT_NE(picture, nullptr) << shape;
        EXPECT_EQ(picture->name(), Skin(shape)) << "the shape pictures follow the shape order";
        ASSERT_NE(SpriteOf(picture), nullptr) << shape;
        shapes.insert(SpriteOf(picture));
        EXPECT_FALSE(picture->activeInHierarchy()) << "the shape pictures are the game's to copy, not to show";
    }
    EXPECT_EQ(shapes.size(), size_t(kShapes));
    for (engine::GameObject* pinned : Pinned()) EXPECT_NE(pinned, nullptr);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneEgameAssetTest, TheFriendsWearEveryShapeAndTheDoorsOpenAndShut) {
    ASSERT_NE(scene_, nullptr);
    const auto niu = DataAt(Scene_Egame::kFirstCharacter);
    ASSERT_NE(niu, nullptr);
    for (const char* name : {"idle", "idle2"}) EXPECT_GT(niu->AnimationDuration(name), 0) << name;
    std::set<float> widths;
    for (int shape = 0; shape < kShapes; ++shape) {
        const char* skin = Skin(shape);
        SCOPED_TRACE(skin);
        ASSERT_NE(niu->FindSkin(skin), nullptr);
        engine::Skeleton dressed(niu);
        ASSERT_TRUE(dressed.SetSkin(skin));
        dressed.UpdateWorldTransform();
        const engine::Rect body = dressed.GetBounds();
        EXPECT_GT(body.width, 0.8f);
        EXPECT_GT(body.height, 0.8f);
        widths.insert(body.width * 100 + body.height);
    }
    EXPECT_EQ(widths.size(), size_t(kShapes)) << "two shapes look the same";
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(Door(i)->name());
        const auto door = DataAt(Scene_Egame::kFirstDoor + i);
        const engine::Animation* open = door->FindAnimation(Scene_Egame::kOpenDoor);
        const engine::Animation* close = door->FindAnimation(Scene_Egame::kCloseDoor);
        ASSERT_NE(open, nullptr);
        ASSERT_NE(close, nullptr);
        EXPECT_GT(open->duration, 0);
        EXPECT_LE(open->duration, kLongestOpening);
        EXPECT_GT(close->duration, 0);
        EXPECT_LE(close->duration, kLongestClosing);
        // Opened, the door swings aside to show the way in; closed, it fills the doorway again.
        const float shut = PoseArea(door, *close, close->duration);
        EXPECT_LT(PoseArea(door, *open, open->duration), shut * 0.85f);
        EXPECT_LT(PoseArea(door, *open, open->duration / 2), shut * 0.85f);
        EXPECT_NEAR(PoseArea(door, *open, 0), shut, shut * 0.01f) << "the door starts opening from shut";
    }
}

class SceneEgameScreenTest : public SceneEgameAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(Screens, SceneEgameScreenTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2520, 1080}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneEgameScreenTest, WhatTheChildWatchesIsOnScreenAndClearOfTheHud) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    PinEdges();
    const engine::Rect screen = game_screen::ScreenRect(), home = game_screen::HomeButtonOnScreen();
    for (int shape = 0; shape < kShapes; ++shape) {
        SCOPED_TRACE(Skin(shape));
        for (int i = 0; i < kPairs; ++i) {
            Dress(i, Skin(shape));
            ShowPicture(i, shape, kPulseScale);
        }
        engine_->Step();
        for (int i = 0; i < kPairs; ++i) {
            ExpectSeen(Friend(i), screen, home);
            ExpectSeen(Picture(i), screen, home);
            ExpectSeen(Door(i), screen, home);
        }
    }
    for (engine::GameObject* pinned : Pinned()) ExpectSeen(pinned, screen, home);
}

TEST_P(SceneEgameScreenTest, AFingertipFindsEachFriendAndACarriedFriendFindsEachDoor) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    for (int i = 0; i < kPairs; ++i) {
        Dress(i, Skin(i));
        ShowPicture(i, i, kPictureScale);
    }
    engine_->Step();
    const engine::Rect home = game_screen::HomeButtonOnScreen();
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE(i);
        const engine::Rect reach = ColliderOf(Friend(i));
        EXPECT_GE(std::min(reach.width, reach.height), kFingertip);
        EXPECT_EQ(TopAt(OnScreen(reach).center()), Friend(i));
        EXPECT_FALSE(Overlap(OnScreen(reach), home));
        for (int j = 0; j < kPairs; ++j) {
            if (j != i) {
                EXPECT_FALSE(Overlap(reach, ColliderOf(Friend(j)))) << "friends " << i << " and " << j;
            }
            EXPECT_FALSE(Overlap(reach, ColliderOf(Door(j)))) << "friend " << i << " and door " << j;
        }
        // Over the picture, with a friend in the holder, the finger is over the door.
        const engine::Vector2 picture = BoundsOf(Picture(i)).center();
        engine::GameObject* copy = Carry(i, picture);
        engine_->Step();
        EXPECT_EQ(TopAt(camera_->WorldToScreenPoint({picture.x, picture.y, 0}).xy()), Door(i));
        EXPECT_EQ(TopAt(OnScreen(ColliderOf(Door(i))).center()), Door(i));
        engine_->world().DestroyImmediate(copy);
        Friend(i)->GetComponent<engine::Renderer>()->set_enabled(true);
    }
}

// The friends ready below the doors, one carried over a door, and a door open
// with its picture pulsing.
TEST_P(SceneEgameScreenTest, PicturesOfThePlay) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    PinEdges();
    const std::string size = scene_test::ScreenName(GetParam());
    const int doors[kPairs] = {5, 3, 9, 7}, friends[kPairs] = {9, 5, 7, 3};
    for (int i = 0; i < kPairs; ++i) {
        Dress(i, Skin(friends[i]));
        ShowPicture(i, doors[i], kPictureScale);
    }
    engine_->StepSeconds(0.5);
    Shoot("scene_egame_ready_" + size + ".png");
    Carry(0, BoundsOf(Picture(1)).center() + engine::Vector2{0.4f, -1.2f});
    engine_->StepSeconds(0.3);
    Shoot("scene_egame_carried_" + size + ".png");
    Play(Scene_Egame::kFirstDoor + 1, "open_door", 1.0f);
    ShowPicture(1, doors[1], 2.0f);
    engine_->Step();
    Shoot("scene_egame_open_" + size + ".png");
}

}  // namespace
