// Chapter C's bean game as its script drives it: every object the script takes
// by list position is there with the children, sprites and animations it uses,
// the three friends have the skin and moves the game asks of them, and what
// the child must see stays on screen and clear of the HUD on every shape of
// screen. Pictures of the beans at their stages are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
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
using scene_test::AssetText;
using scene_test::ScreenSize;

// Where the game finds its objects.
constexpr int kTemplates = 1, kBeanParent = 2, kTestButton = 3, kEffect = 4, kLeftPart = 6, kRightPart = 7,
              kShownAtStart = 8, kHint = 9, kContainer = 10;
// The template children: the four looks of a bean, then the two pieces.
constexpr int kLooks[] = {0, 1, 2, 8};
constexpr int kPieces[] = {4, 5};
// A shake throws each bean to a local point of this box under the bean parent.
constexpr float kScatterLeft = -1.82f, kScatterRight = 1.54f, kScatterBottom = -3.06f, kScatterTop = -1.18f;
// A side-to-side drag over the container is a shake on a desktop: it must be
// far wider than a child's fingertip.
constexpr float kSmallestContainer = 2.5f;
constexpr float kSmallestTap = 0.9f;

struct Friend {
    const char* file;
    engine::Vector3 position;
    float yRotation;
    const char* idle;
};
// As the game loads them, under the scene object at scale 1.3.
const Friend kFriends[] = {{"bao", {-0.96f, 1.69f, 8.36f}, 180, "c_kkd_idle1"},
                           {"yang", {8.69f, -4.68f, 7.94f}, 0, "c_kkd_idle2"},
                           {"xiong", {-6.79f, -4.75f, 8.43f}, 0, "c_kkd_idle"}};
constexpr float kFriendScale = 1.3f, kBaoGrownScale = 1.4f;

engine::GameObject* Child(engine::GameObject* go, int index) {
    return go && go->transform()->childCount() > index ? go->transform()->GetChild(index)->gameObject() : nullptr;
}

const engine::Sprite* SpriteOf(engine::GameObject* go) {
    auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite().get() : nullptr;
}

class SceneCgameAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneCgameAssetTest() : SceneAssetFixture("scene_cgame") {}

    std::shared_ptr<const engine::SkeletonData> FriendData(const Friend& f) const {
        return engine::SkeletonDataCache::Get(std::string("Assets/Game/Res/Spine/") + f.file + ".json");
    }

    // The three friends placed as the game places them, posed in their idles.
    std::vector<engine::GameObject*> LoadFriends() {
        std::vector<engine::GameObject*> friends;
        for (const Friend& f : kFriends) {
            std::string error;
            engine::GameObject* prefab = engine::PrefabReader::Read(
                engine_->world(), AssetText(std::string("Entityprefab/") + f.file + ".prefab"), f.file, error);
            EXPECT_NE(prefab, nullptr) << error;
            if (!prefab) continue;
            engine::GameObject* role = engine_->world().Instantiate(*prefab, scene_->transform());
            role->transform()->SetLocalPosition(f.position);
            const float scale = f.file == std::string("bao") ? kBaoGrownScale : kFriendScale;
            role->transform()->SetLocalScale({scale, scale, scale});
            role->transform()->SetLocalEulerAngles({0, f.yRotation, 0});
            auto* skeleton = role->GetComponent<engine::SkeletonAnimation>();
            skeleton->initialSkinName = "kkd_yifu";
            skeleton->Initialize(true);
            skeleton->state()->SetAnimation(0, f.idle, true);
            friends.push_back(role);
        }
        return friends;
    }

    // A copy of a template child under the bean parent, as the game drops one.
    engine::GameObject* AddBean(int templateChild, engine::Vector2 local) {
        engine::GameObject* bean =
            engine_->world().Instantiate(*Child(At(kTemplates), templateChild), At(kBeanParent)->transform());
        bean->transform()->SetLocalPosition({local.x, local.y, 0});
        bean->SetActive(true);
        return bean;
    }
    // Beans over the whole box a shake throws them into, one look after another.
    void ScatterBeans(const std::vector<int>& looks) {
        constexpr int kColumns = 8, kRows = 5;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const float x = kScatterLeft + (kScatterRight - kScatterLeft) * float(i % kColumns) / (kColumns - 1);
            const float y = kScatterBottom + (kScatterTop - kScatterBottom) * float(i / kColumns) / (kRows - 1);
            AddBean(looks[size_t(i) % looks.size()], {x, y});
        }
    }

    engine::Rect BoxOf(engine::GameObject* go) const {
        auto* box = go->GetComponent<engine::BoxCollider2D>();
        EXPECT_NE(box, nullptr) << go->name();
        return box ? game_screen::WorldBox(*box) : engine::Rect{};
    }
    engine::Rect OnScreen(const engine::Rect& world) const { return game_screen::OnScreen(*camera_, world); }
    void Play(int position, const char* animation, float at) {
        At(position)->SetActive(true);
        engine::TrackEntry* entry = SkeletonAt(position)->state()->SetAnimation(0, animation, false);
        ASSERT_NE(entry, nullptr) << animation;
        entry->trackTime = at;
    }
    void Shoot(const std::string& path) { SceneAssetFixture::Shoot(path, {0, 0}, Game::GameCamera::FittedSize()); }
};

TEST_F(SceneCgameAssetTest, EveryListPositionHoldsWhatTheGameTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_cgame");
    for (int position : {kTemplates, kBeanParent, kTestButton, kEffect, kLeftPart, kRightPart, kShownAtStart, kHint, kContainer})
        ASSERT_NE(At(position), nullptr) << position;
    std::set<const engine::Sprite*> looks;
    for (int child : kLooks) {
        const engine::Sprite* sprite = SpriteOf(Child(At(kTemplates), child));
        ASSERT_NE(sprite, nullptr) << "template child " << child;
        looks.insert(sprite);
    }
    EXPECT_EQ(looks.size(), std::size(kLooks)) << "a bean must change its look at every stage";
    for (int child : kPieces) {
        const engine::Sprite* piece = SpriteOf(Child(At(kTemplates), child));
        ASSERT_NE(piece, nullptr) << "template child " << child;
        EXPECT_EQ(looks.count(piece), 0u) << "a piece looks like a bean";
    }
    EXPECT_NE(SpriteOf(Child(At(kTemplates), kPieces[0])), SpriteOf(Child(At(kTemplates), kPieces[1])));
    EXPECT_EQ(At(kBeanParent)->transform()->childCount(), 0) << "the game counts the beans it drops";
    EXPECT_NE(At(kTestButton)->GetComponent<Game::ObjButton>(), nullptr);
    EXPECT_NE(SpriteOf(At(kTestButton)), nullptr);
    EXPECT_NE(SpriteOf(At(kContainer)), nullptr);
    // Beans and pieces are thrown about; they must not catch the finger that shakes.
    EXPECT_TRUE(At(kTemplates)->GetComponentsInChildren<engine::Collider2D>(true).empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneCgameAssetTest, EveryAnimationTheGamePlaysIsThere) {
    ASSERT_NE(scene_, nullptr);
    struct Wanted {
        int position;
        std::vector<const char*> names;
    };
    // 6 to 8 start with their first animation; the parts open at every shake.
    const Wanted wanted[] = {{kEffect, {"chudouzi"}}, {kLeftPart, {"open"}}, {kRightPart, {"open"}},
                             {kShownAtStart, {}},     {kHint, {"chuxian", "idle"}}};
    for (const Wanted& w : wanted) {
        SCOPED_TRACE(w.position);
        const auto data = DataAt(w.position);
        ASSERT_NE(data, nullptr);
        ASSERT_FALSE(data->animations.empty());
        EXPECT_GT(data->animations.front().duration, 0);
        for (const char* name : w.names) EXPECT_GT(data->AnimationDuration(name), 0) << name;
    }
    // A part must not start by opening: the first animation is its resting pose.
    for (int part : {kLeftPart, kRightPart}) EXPECT_NE(DataAt(part)->animations.front().name, "open") << part;
    // The game waits 2.5 s between starting the effect and hiding it.
    EXPECT_LE(DataAt(kEffect)->AnimationDuration("chudouzi"), 2.5f);
    const char* moves[] = {"c_kkd_idle",  "c_kkd_idle1",       "c_kkd_idle2", "c_kkd_dao",
                           "c_kkd_huishou", "c_kkd_tuiboligang"};
    for (const Friend& f : kFriends) {
        SCOPED_TRACE(f.file);
        const auto data = FriendData(f);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->FindSkin("kkd_yifu"), nullptr);
        for (const char* move : moves) EXPECT_GT(data->AnimationDuration(move), 0) << move;
    }
}

class SceneCgameScreenTest : public SceneCgameAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(Screens, SceneCgameScreenTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2520, 1080}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneCgameScreenTest, WhatTheChildWatchesIsOnScreenAndClearOfTheHud) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    const std::vector<engine::GameObject*> friends = LoadFriends();
    ScatterBeans({0, 1, 2, 8});
    for (int position : {kEffect, kHint, kContainer}) At(position)->SetActive(true);
    Play(kEffect, "chudouzi", 0.5f);
    engine_->Step();
    const engine::Rect screen = ScreenRect(), home = HomeButtonOnScreen();
    std::vector<engine::GameObject*> seen = friends;
    for (int position : {kLeftPart, kRightPart, kShownAtStart, kHint, kContainer, kEffect, kTestButton})
        seen.push_back(At(position));
    for (int i = 0; i < At(kBeanParent)->transform()->childCount(); ++i) seen.push_back(Child(At(kBeanParent), i));
    for (engine::GameObject* go : seen) {
        SCOPED_TRACE(go->name());
        const engine::Rect shown = OnScreen(BoundsOf(go));
        EXPECT_TRUE(Inside(shown, screen)) << "off the screen";
        EXPECT_FALSE(Overlap(shown, home)) << "under the home button";
    }
    // The container is where a drag shakes, the test button where a tap does.
    for (int position : {kShownAtStart, kContainer}) {
        const engine::Rect box = BoxOf(At(position));
        EXPECT_GE(std::min(box.width, box.height), kSmallestContainer) << position;
        EXPECT_TRUE(Inside(OnScreen(box), screen)) << position;
    }
    At(kContainer)->SetActive(false);
    engine_->Step();
    const engine::Rect button = BoxOf(At(kTestButton));
    EXPECT_GE(std::min(button.width, button.height), kSmallestTap);
    EXPECT_EQ(TopAt(OnScreen(button).center()), At(kTestButton));
    EXPECT_EQ(TopAt(OnScreen(BoxOf(At(kShownAtStart))).center()), At(kShownAtStart));
}

// The beans dropped, halfway grown, all sprouted with their pieces, and the
// full container with the effect.
TEST_P(SceneCgameScreenTest, PicturesOfThePlay) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    ShowUnderFittedCamera();
    LoadFriends();
    const std::string size = scene_test::ScreenName(GetParam());
    At(kContainer)->SetActive(false);
    At(kHint)->SetActive(true);
    Play(kHint, "idle", 0.3f);
    ScatterBeans({0});
    engine_->StepSeconds(0.3);
    Shoot("scene_cgame_beans_" + size + ".png");
    At(kHint)->SetActive(false);
    engine::Transform* parent = At(kBeanParent)->transform();
    while (parent->childCount() > 0) engine_->world().DestroyImmediate(parent->GetChild(0)->gameObject());
    ScatterBeans({0, 1, 2, 1, 2});
    Play(kLeftPart, "open", 0.3f);
    Play(kRightPart, "open", 0.3f);
    engine_->Step();
    Shoot("scene_cgame_growing_" + size + ".png");
    while (parent->childCount() > 0) engine_->world().DestroyImmediate(parent->GetChild(0)->gameObject());
    ScatterBeans({8});
    for (int i = 0; i < 6; ++i) {
        const engine::Vector3 at = Child(At(kBeanParent), i * 6)->transform()->localPosition();
        for (int piece : kPieces) AddBean(piece, at.xy());
    }
    engine_->Step();
    Shoot("scene_cgame_sprouted_" + size + ".png");
    while (parent->childCount() > 0) engine_->world().DestroyImmediate(parent->GetChild(0)->gameObject());
    At(kContainer)->SetActive(true);
    Play(kEffect, "chudouzi", 0.5f);
    engine_->Step();
    Shoot("scene_cgame_won_" + size + ".png");
}

}  // namespace
