// The chapter D village of tulips and windmills as its chapter script drives
// it: every object the script takes by list position is there with every
// animation it plays, the four pictures the child draws wait in pencil and turn
// to colour once drawn, the finger hint points at each picture to draw, every
// prop with a tap can be reached by a finger around the story screen's
// buttons, and the close-ups' bubble and card and the bakery of the food parade
// fit a tablet's screen. Pictures of the village, the close-ups and the parade
// are written for a look.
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
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

constexpr int kFirstKey = 1, kLastKey = 17;
constexpr int kBottomKey = 16;  // set to the bottom edge; starts its entrance 3 s in
constexpr float kBottomEntranceStart = 3.0f;
constexpr int kTulip = 2, kCow = 10;  // the cow takes the drawn tulip's place
constexpr int kBubble = 21, kParade = 25, kParadeList = 26, kCard = 27;
constexpr int kListLength = 28;
constexpr float kCloseUpSize = 1.7f;
const std::vector<int> kOnEntry = {1, 16, 2, 3, 4, 5};
// The drawable keys in the order of the chapter's hint targets 0 to 3.
const std::vector<int> kDrawables = {2, 4, 3, 5};
// The finished village: everything but the tulip the cow replaced.
const std::vector<int> kFinished = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The bakery's treats, twelve kinds (the parade shows the first six twice),
// stand 1.8 apart at half size on the counter.
constexpr int kTreats = 12;
constexpr float kTreatSpacing = 1.8f, kTreatScale = 0.5f;

// A close-up at size 1.7 on a 4:3 tablet shows 4.53 units across; on 21:9 7.93.
constexpr float kTabletHalfWidth = kCloseUpSize * 4 / 3, kWidestHalfWidth = kCloseUpSize * 21 / 9;

using scene_test::kLongestTap;
using scene_test::kShortestTap;
using scene_test::ScreenSize;

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// The box a skeleton covers `u` of the way through an animation.
engine::Rect PosedBounds(const std::shared_ptr<const engine::SkeletonData>& data, const engine::Animation& a, float u) {
    engine::Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    a.Apply(skeleton, a.duration * u);
    skeleton.UpdateWorldTransform();
    return skeleton.GetBounds();
}

class SceneDAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneDAssetTest() : SceneAssetFixture("scene_d") {}

    // The scene as the chapter shows `keys`: the pictures to draw in pencil
    // unless `drawn`, the close-ups' pieces hidden until their plots.
    void Show(const std::vector<int>& keys, bool drawn) {
        ShowOnly(keys, drawn ? std::vector<int>{} : kDrawables, kLastKey, kBottomKey);
        for (int piece : {kBubble, kCard}) At(piece)->SetActive(false);
        engine_->Step();
    }

    bool Reachable(engine::GameObject* go) const { return ReachableAroundStoryButtons(go); }
};

TEST_F(SceneDAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_d");
    auto* list = scene_->GetComponent<Game::GameObjList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
    ExpectTappableProps(kFirstKey, kLastKey);
    // The border's entrance is joined 3 s in, and its sound still comes 0.6 s before the end.
    EXPECT_GT(DataAt(kBottomKey)->AnimationDuration("ruchang"), kBottomEntranceStart + 0.6f);
    // The pig, the strawberry and the ice cream settle into their own idles, and the
    // last two answer every other tap with a second reaction.
    for (int key : {3, 4, 5}) EXPECT_GE(DataAt(key)->AnimationDuration("idle2"), 1.0f) << key;
    for (int key : {4, 5}) {
        EXPECT_GE(DataAt(key)->AnimationDuration("idle3"), 1.0f) << key;
        const float second = DataAt(key)->AnimationDuration("touch2");
        EXPECT_GE(second, kShortestTap) << key;
        EXPECT_LE(second, kLongestTap) << key;
    }
    ASSERT_NE(DataAt(kBubble), nullptr);
    for (const char* breath : {"xi", "hu"}) EXPECT_GT(DataAt(kBubble)->AnimationDuration(breath), 0.5f) << breath;
    for (int key : {kParade, kCard}) EXPECT_NE(At(key)->GetComponent<engine::SpriteRenderer>(), nullptr) << key;
    ASSERT_NE(At(kParadeList), nullptr);
    EXPECT_EQ(At(kParadeList)->transform()->childCount(), 0) << "the parade's treats are added as they load";
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneDAssetTest, EachDrawingTurnsItsPencilLookIntoColour) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kDrawables) ExpectPencilTurnsToColour(key);
}

// The bubble swells while xiong breathes in and shrinks as he blows, and all of
// it stays on a tablet's close-up beside him.
TEST_F(SceneDAssetTest, TheBreathBubbleSwellsAndShrinksInsideTheCloseUp) {
    ASSERT_NE(scene_, nullptr);
    const auto data = DataAt(kBubble);
    ASSERT_NE(data, nullptr);
    const engine::Vector3 at = At(kBubble)->transform()->localPosition();
    const engine::Animation* in = data->FindAnimation("xi");
    const engine::Animation* out = data->FindAnimation("hu");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_GT(PosedBounds(data, *in, 1).width, 1.5f * PosedBounds(data, *in, 0).width) << "breathing in";
    EXPECT_LT(PosedBounds(data, *out, 0.7f).height, PosedBounds(data, *in, 1).height) << "blowing out";
    for (const engine::Animation* a : {in, out}) {
        for (float u : {0.0f, 0.5f, 1.0f}) {
            const engine::Rect r = PosedBounds(data, *a, u);
            EXPECT_GE(at.x + r.x, -kTabletHalfWidth) << a->name << " at " << u;
            EXPECT_LE(at.x + r.x + r.width, kTabletHalfWidth) << a->name << " at " << u;
            EXPECT_GE(at.y + r.y, -kCloseUpSize) << a->name << " at " << u;
            EXPECT_LE(at.y + r.y + r.height, kCloseUpSize) << a->name << " at " << u;
        }
    }
}

// The card slides from beside yang to the middle at 1.2 times its size; at
// both ends of its slide a tablet's close-up shows all of it.
TEST_F(SceneDAssetTest, TheCardBesideYangStaysOnATabletCloseUp) {
    ASSERT_NE(scene_, nullptr);
    auto* card = At(kCard)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->sprite(), nullptr);
    const engine::Rect b = card->sprite()->bounds();
    constexpr float kScale = 1.2f;
    for (float x : {0.4f, -0.35f}) {
        EXPECT_GE(x + kScale * b.x, -kTabletHalfWidth) << x;
        EXPECT_LE(x + kScale * (b.x + b.width), kTabletHalfWidth) << x;
    }
    EXPECT_GE(-0.07f + kScale * b.y, -kCloseUpSize);
    EXPECT_LE(-0.07f + kScale * (b.y + b.height), kCloseUpSize);
    EXPECT_GT(kScale * b.width, 1.2f) << "big enough to see beside a friend";
}

// The bakery fills the close-up on every screen from 4:3 to 21:9, and each of
// its treats is a picture that fits its place in the line without touching
// the next and stands on the counter.
TEST_F(SceneDAssetTest, TheBakeryAndItsTreatsFillTheParade) {
    const auto bakery = engine::Sprite::Load(Game::AssetUtility::images_plot("d09.json"));
    ASSERT_NE(bakery, nullptr);
    const engine::Rect b = bakery->bounds();
    EXPECT_LE(b.x, -kWidestHalfWidth);
    EXPECT_GE(b.x + b.width, kWidestHalfWidth);
    EXPECT_LE(b.y, -kCloseUpSize);
    EXPECT_GE(b.y + b.height, kCloseUpSize);
    for (int n = 1; n <= kTreats; ++n) {
        SCOPED_TRACE(n);
        const auto treat = engine::Sprite::Load(Game::AssetUtility::images_food("cjf_sc_" + std::to_string(n) + ".json"));
        ASSERT_NE(treat, nullptr);
        const engine::Rect t = treat->bounds();
        EXPECT_LT(kTreatScale * t.width, kTreatSpacing - 0.2f);
        EXPECT_GT(kTreatScale * t.width, 0.8f) << "a treat a child can make out";
        EXPECT_NEAR(kTreatScale * t.y, -0.62f, 0.05f) << "standing on the counter";
        EXPECT_LE(kTreatScale * (t.y + t.height), kCloseUpSize);
    }
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneDAssetTest, TheBackgroundCoversEveryFittedScreen) {
    ASSERT_NE(scene_, nullptr);
    ExpectCoversEveryFittedScreen(0);
}

class SceneDTapTest : public SceneDAssetTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneDTapTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneDTapTest, TheFingerHintPointsAtEachPictureToDraw) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    ExpectHintTargetsOn('D', kDrawables);
    for (int key : kOnEntry) EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
}

TEST_P(SceneDTapTest, EveryPropCanBeTappedInTheFinishedVillage) {
    ASSERT_NE(scene_, nullptr);
    Show(kFinished, true);
    for (int key : kFinished) EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
    // The tulip border stands on the screen's bottom edge, its flowers in view.
    const engine::Rect border = At(kBottomKey)->GetComponent<engine::Renderer>()->WorldBounds();
    const float bottom = camera_->transform()->position().y - camera_->orthographicSize;
    EXPECT_LE(border.y, bottom);
    EXPECT_GE(border.y + border.height, bottom + 1.0f);
    EXPECT_LE(border.y + border.height, bottom + 2.5f);
}

// Where the drawn tulip was, the cow stands: a finger at the tulip's place
// finds her once the tulip is gone.
TEST_P(SceneDTapTest, TheCowTakesTheDrawnTulipsPlace) {
    ASSERT_NE(scene_, nullptr);
    Show(kFinished, true);
    const Game::Chapter* d = Game::Chapter::OfLetter('D');
    ASSERT_NE(d, nullptr);
    const engine::Vector2 screen = camera_->WorldToScreenPoint({d->hintTargets[0].x, d->hintTargets[0].y, 0}).xy();
    EXPECT_EQ(TopAt(screen), At(kCow));
    EXPECT_FALSE(At(kTulip)->activeSelf());
}

TEST_F(SceneDAssetTest, PicturesOfTheVillageTheCloseUpsAndTheParade) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    const float fitted = Game::GameCamera::FittedSize();
    Shoot("scene_d_to_draw.png", {0, 0}, fitted);
    At(kTulip)->SetActive(false);
    for (int key : kFinished) {
        At(key)->SetActive(true);
        SkeletonAt(key)->state()->SetAnimation(0, "idle", true);
    }
    engine_->StepSeconds(0.5);
    Shoot("scene_d_finished.png", {0, 0}, fitted);
    Shoot("scene_d_stall.png", {4.4f, -0.2f}, 3);
    Shoot("scene_d_pig_hill.png", {3.8f, 1.9f}, 3);
    Shoot("scene_d_pond.png", {-4.2f, -0.58f}, 3);
    for (int key = kFirstKey; key <= kLastKey; ++key) At(key)->SetActive(false);
    // The close-ups play on the story's backdrop, behind the friends.
    std::string error;
    engine::GameObject* read = engine::PrefabReader::Read(
        engine_->world(), scene_test::AssetText("Entityprefab/alpha_white.prefab"), "alpha_white.prefab", error);
    ASSERT_NE(read, nullptr) << error;
    engine::GameObject* backdrop = engine_->world().Instantiate(*read, nullptr);
    backdrop->transform()->SetPosition({0, 0, 7});
    At(kCard)->SetActive(true);
    Play(kBubble, "xi", 3.0f);
    engine_->Step();
    Shoot("scene_d_bubble.png", {0, 0}, kCloseUpSize);
    At(kBubble)->SetActive(false);
    Shoot("scene_d_card.png", {0, 0}, kCloseUpSize);
    At(kCard)->SetActive(false);
    backdrop->SetActive(false);
    auto* parade = At(kParade)->GetComponent<engine::SpriteRenderer>();
    parade->set_sprite(engine::Sprite::Load(Game::AssetUtility::images_plot("d09.json")));
    for (int n = 1; n <= kTreats; ++n) {
        auto* treat = engine_->world().CreateGameObject("treat");
        treat->transform()->SetParent(At(kParadeList)->transform(), false);
        treat->transform()->SetLocalPosition({float(n - 1) * kTreatSpacing, 0, -1});
        treat->transform()->SetLocalScale({kTreatScale, kTreatScale, 1});
        treat->AddComponent<engine::SpriteRenderer>()->set_sprite(
            engine::Sprite::Load(Game::AssetUtility::images_food("cjf_sc_" + std::to_string(n) + ".json")));
    }
    engine_->Step();
    Shoot("scene_d_parade_start.png", {0, 0}, kCloseUpSize);
    At(kParadeList)->transform()->SetLocalPosition({-2 - 3 * kTreatSpacing, 0, 0});
    engine_->Step();
    Shoot("scene_d_parade_middle.png", {0, 0}, kCloseUpSize);
    At(kParadeList)->transform()->SetLocalPosition({-2 - 8 * kTreatSpacing, 0, 0});
    engine_->Step();
    Shoot("scene_d_parade_end.png", {0, 0}, kCloseUpSize);
}

}  // namespace
