// The chapter C village as its chapter script drives it: every object the
// script takes by list position is there with every animation it plays, the
// four pictures the child draws wait in pencil and turn to colour once drawn
// (and stay coloured in every animation after), the hat shop's sign reads in
// both languages, the finger hint points at each picture to draw, every prop
// with a tap can be reached by a finger around the story screen's buttons, and
// the shaking jar of the close-up fits its wait and a tablet's screen.
// Pictures of the village before and after the drawings and of the jar are
// written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Chapters.h"
#include "game/story/AniAlpha.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

constexpr int kFirstKey = 1, kLastKey = 21;
constexpr int kBottomKey = 6;    // set to the bottom edge of the screen
constexpr int kSignKey = 3;      // carries the language skins
constexpr int kBoxKey = 19;      // "touch", "touch2", "touch3" in turn
constexpr int kShownByBox = 21;  // hidden until the box is first tapped
constexpr int kJar = 26;
constexpr int kListLength = 27;
constexpr float kCloseUpSize = 1.7f;
constexpr float kJarWait = 6.5f;  // the jar fades this long after it starts
const std::vector<int> kOnEntry = {1, 6, 2, 3, 4, 5};
// The drawable keys in the order of the chapter's hint targets 0 to 3.
const std::vector<int> kDrawables = {4, 2, 3, 5};

using scene_test::kLongestTap;
using scene_test::kShortestTap;

using scene_test::ColourfulnessAt;
using scene_test::ScreenSize;

class SceneCAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneCAssetTest() : SceneAssetFixture("scene_c") {}

    // The scene under a fitted camera with the world raycaster, showing `keys`
    // looping "idle" (the drawn looks) or in their entrance's last pose.
    void Show(const std::vector<int>& keys, bool drawn) {
        ShowUnderFittedCamera();
        engine::Transform* bottom = At(kBottomKey)->transform();
        bottom->SetLocalPosition({bottom->localPosition().x, Game::GameCamera::kDesignSize - camera_->orthographicSize, 0});
        for (int position = kFirstKey; position < kListLength; ++position) {
            if (!SkeletonAt(position)) continue;
            const bool shown = std::find(keys.begin(), keys.end(), position) != keys.end();
            At(position)->SetActive(shown);
            if (!shown) continue;
            const bool pencil = !drawn && std::find(kDrawables.begin(), kDrawables.end(), position) != kDrawables.end();
            if (pencil) Play(position, "ruchang", 10.0f);
        }
        engine_->Step();
    }
    static std::vector<int> AllKeys() {
        std::vector<int> keys;
        for (int key = kFirstKey; key <= kLastKey; ++key) keys.push_back(key);
        return keys;
    }

    bool Reachable(engine::GameObject* go) const { return ReachableAroundStoryButtons(go); }
};

TEST_F(SceneCAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_c");
    auto* list = scene_->GetComponent<Game::GameObjList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
    // Object 21 only ever plays "idle" and "touch"; every other one enters.
    ExpectTappableProps(kFirstKey, kLastKey, {kShownByBox});
    for (const char* turn : {"touch2", "touch3"}) {
        const float seconds = DataAt(kBoxKey)->AnimationDuration(turn);
        EXPECT_GE(seconds, kShortestTap) << turn;
        EXPECT_LE(seconds, kLongestTap) << turn;
    }
    ASSERT_NE(DataAt(kJar), nullptr);
    EXPECT_NE(At(kJar)->GetComponent<Game::AniAlpha>(), nullptr) << "the close-up fades the jar out";
    const float jar = DataAt(kJar)->AnimationDuration("animation");
    EXPECT_GT(jar, 3.0f);
    EXPECT_LE(jar, kJarWait);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

// The four pictures wait in pencil; the second animation of each is its look
// once drawn, and every animation played after the drawing keeps that look.
TEST_F(SceneCAssetTest, EachDrawingTurnsItsPencilLookIntoColour) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kDrawables) {
        SCOPED_TRACE(key);
        const auto data = DataAt(key);
        ASSERT_NE(data, nullptr);
        ASSERT_GE(data->animations.size(), 3u);
        EXPECT_EQ(data->animations[0].name, "ruchang") << "a prop the drawing brings out enters with its first animation";
        const engine::Animation& drawn = data->animations[1];
        for (const char* played : {"ruchang", "idle", "touch"}) EXPECT_NE(drawn.name, played) << "the drawn look is its own animation";
        const engine::Animation* entrance = data->FindAnimation("ruchang");
        ASSERT_NE(entrance, nullptr);
        const float pencil = ColourfulnessAt(data, *entrance, entrance->duration);
        const float coloured = ColourfulnessAt(data, drawn, drawn.duration);
        EXPECT_GT(coloured, 2 * pencil) << "pencil " << pencil << ", drawn " << coloured;
        for (const auto& after : data->animations) {
            if (&after == &drawn || after.name == "ruchang") continue;
            for (float u : {0.0f, 0.5f, 1.0f})
                EXPECT_GT(ColourfulnessAt(data, after, after.duration * u), 0.8f * coloured) << after.name << " at " << u;
        }
    }
}

// The sign over the hat shop says what it sells in the child's language: each
// language skin draws its own words, and either one has them.
TEST_F(SceneCAssetTest, TheHatSignReadsInEachLanguage) {
    ASSERT_NE(scene_, nullptr);
    const auto data = DataAt(kSignKey);
    ASSERT_NE(data, nullptr);
    std::vector<size_t> sizes;
    for (const char* skin : {"zhcn", "en"}) {
        SCOPED_TRACE(skin);
        ASSERT_NE(data->FindSkin(skin), nullptr);
        engine::Skeleton skeleton(data);
        skeleton.SetSkin(skin);
        skeleton.SetToSetupPose();
        data->FindAnimation("idle")->Apply(skeleton, 0);
        skeleton.UpdateWorldTransform();
        engine::MeshData mesh;
        skeleton.BuildMesh(mesh);
        sizes.push_back(mesh.vertices.size());
    }
    EXPECT_NE(sizes[0], sizes[1]) << "both languages draw the same words";
}

// The close-up shows the jar under a size of 1.7 whatever the screen, so on a
// 4:3 tablet (4.53 units across) nothing of it may be cut while it shakes.
TEST_F(SceneCAssetTest, TheJarFitsACloseUpOnATablet) {
    ASSERT_NE(scene_, nullptr);
    const float halfWidth = kCloseUpSize * 4 / 3, halfHeight = kCloseUpSize;
    const auto data = DataAt(kJar);
    ASSERT_NE(data, nullptr);
    const engine::Animation* a = data->FindAnimation("animation");
    ASSERT_NE(a, nullptr);
    for (float u : {0.0f, 0.3f, 0.5f, 0.75f, 1.0f}) {
        engine::Skeleton skeleton(data);
        a->Apply(skeleton, a->duration * u);
        skeleton.UpdateWorldTransform();
        const engine::Rect r = skeleton.GetBounds();
        EXPECT_GE(r.x, -halfWidth) << "at " << u;
        EXPECT_LE(r.x + r.width, halfWidth) << "at " << u;
        EXPECT_GE(r.y, -halfHeight) << "at " << u;
        EXPECT_LE(r.y + r.height, halfHeight) << "at " << u;
    }
}

// The village fills any screen the fitted camera shows: up to 23.4 units wide and 15 high.
TEST_F(SceneCAssetTest, TheBackgroundCoversEveryFittedScreen) {
    ASSERT_NE(scene_, nullptr);
    auto* background = At(0)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->sprite(), nullptr);
    const engine::Rect b = background->sprite()->bounds();
    EXPECT_LE(b.x, -11.7f);
    EXPECT_GE(b.x + b.width, 11.7f);
    EXPECT_LE(b.y, -7.5f);
    EXPECT_GE(b.y + b.height, 7.5f);
}

class SceneCTapTest : public SceneCAssetTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

// A 4:3 tablet, a 16:9 phone and a 21:9 phone, each with its own fitted view.
INSTANTIATE_TEST_SUITE_P(Screens, SceneCTapTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{1680, 720}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneCTapTest, TheFingerHintPointsAtEachPictureToDraw) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    const Game::Chapter* c = Game::Chapter::OfLetter('C');
    ASSERT_NE(c, nullptr);
    for (size_t target = 0; target < kDrawables.size(); ++target) {
        const engine::Vector2 screen = camera_->WorldToScreenPoint({c->hintTargets[target].x, c->hintTargets[target].y, 0}).xy();
        EXPECT_EQ(TopAt(screen), At(kDrawables[target])) << "hint target " << target;
        // A finger tapping where the hint points must not press a chapter button instead.
        EXPECT_FALSE(UnderStoryButtons(screen)) << "hint target " << target;
    }
    for (int key : kOnEntry) EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
}

TEST_P(SceneCTapTest, EveryPropCanBeTappedInTheFinishedVillage) {
    ASSERT_NE(scene_, nullptr);
    Show(AllKeys(), true);
    for (int key = kFirstKey; key <= kLastKey; ++key)
        EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
    // The flower wall stands on the screen's bottom edge, its flowers in view.
    const engine::Rect wall = At(kBottomKey)->GetComponent<engine::Renderer>()->WorldBounds();
    const float bottom = camera_->transform()->position().y - camera_->orthographicSize;
    EXPECT_LE(wall.y, bottom);
    EXPECT_GE(wall.y + wall.height, bottom + 1.0f);
    EXPECT_LE(wall.y + wall.height, bottom + 2.5f);
}

TEST_F(SceneCAssetTest, PicturesOfTheVillageAndTheJar) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    const float fitted = Game::GameCamera::FittedSize();
    Shoot("scene_c_to_draw.png", {0, 0}, fitted);
    for (int key : AllKeys()) {
        At(key)->SetActive(true);
        SkeletonAt(key)->state()->SetAnimation(0, "idle", true);
    }
    engine_->StepSeconds(0.5);
    Shoot("scene_c_finished.png", {0, 0}, fitted);
    Shoot("scene_c_hat_shop.png", {4.4f, 1.95f}, 3);
    engine::SkeletonAnimation* sign = SkeletonAt(kSignKey);
    sign->initialSkinName = "zhcn";
    sign->Initialize(true);
    sign->state()->SetAnimation(0, "idle", true);
    engine_->Step();
    Shoot("scene_c_hat_shop_zh.png", {4.4f, 1.95f}, 3);
    Shoot("scene_c_square.png", {-4.4f, -1}, 3);
    for (int key : AllKeys()) At(key)->SetActive(false);
    Play(kJar, "animation", 3.0f);
    engine_->Step();
    Shoot("scene_c_jar.png", {0, 0}, kCloseUpSize);
}

}  // namespace
