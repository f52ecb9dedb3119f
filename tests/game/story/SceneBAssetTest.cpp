// The chapter B land as its chapter script drives it: every object the script
// takes by list position is there with every animation it plays, the four
// pictures the child draws wait in pencil and turn to colour once drawn (and
// stay coloured in every animation after), the finger hint points at each of
// them, every prop with a tap can be reached by a finger around the story
// screen's buttons, and the plot pictures fit the waits timed around them.
// Pictures of the land before and after the drawings and of its story
// pictures are written for a look.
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

constexpr int kFirstKey = 1, kLastKey = 22;
constexpr int kBottomKey = 17;  // set to the bottom edge, its entrance started 3 s in
constexpr int kMapHand = 25, kForestRoad = 26, kWaterfall = 28, kFrame = 29;
constexpr int kListLength = 30;
constexpr float kCloseUpSize = 1.7f;
const std::vector<int> kOnEntry = {1, 17, 2, 3, 4, 5};
// The drawable keys in the order of the chapter's hint targets 0 to 3.
const std::vector<int> kDrawables = {4, 2, 3, 5};

struct Played {
    int key;
    const char* animation;
};

// Every animation the chapter plays by name on its own objects besides
// "ruchang", "idle" and "touch", which every key has.
const std::vector<Played> kPlayed = {
    {3, "idle3"},   {4, "touch18"}, {20, "touch5"},  {6, "touch2"},
    {14, "touch2"}, {15, "touch2"}, {kMapHand, "animation2"}, {kForestRoad, "tuchang"}, {kWaterfall, "tuchang"},
};

// Plot animations that must be over before the step that follows them.
struct Fits {
    int key;
    const char* animation;
    float longest;  // seconds
    const char* why;
};
const std::vector<Fits> kFits = {
    {kMapHand, "animation2", 6.0f, "the map fades 6 s after it starts"},
    {kForestRoad, "tuchang", 9.0f, "the road picture fades 9 s after it starts"},
    {kWaterfall, "tuchang", 9.5f, "the waterfall fades 9.5 s after it starts"},
    {4, "touch18", 2.0f, "the tree's shake holds every fruit's tap until it ends"},
};

using scene_test::kLongestTap;
using scene_test::kShortestTap;

using scene_test::ColourfulnessAt;
using scene_test::ScreenSize;

class SceneBAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneBAssetTest() : SceneAssetFixture("scene_b") {}

    // The scene under a fitted camera with the world raycaster, showing `keys`
    // looping "idle" (the drawn looks) or in their entrance's last pose.
    void Show(const std::vector<int>& keys, bool drawn) {
        ShowUnderFittedCamera();
        engine::Transform* bottom = At(kBottomKey)->transform();
        bottom->SetLocalPosition({bottom->localPosition().x, Game::GameCamera::kDesignSize - camera_->orthographicSize, 0});
        for (int position = kFirstKey; position < kListLength; ++position) {
            if (!SkeletonAt(position) && position != kFrame) continue;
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

TEST_F(SceneBAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_b");
    auto* list = scene_->GetComponent<Game::GameObjList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
    ExpectTappableProps(kFirstKey, kLastKey);
    for (int position : {kMapHand, kForestRoad, kWaterfall}) {
        SCOPED_TRACE(position);
        ASSERT_NE(DataAt(position), nullptr);
        // The plots fade these out.
        EXPECT_NE(At(position)->GetComponent<Game::AniAlpha>(), nullptr);
    }
    ASSERT_NE(At(kFrame), nullptr);
    auto* frame = At(kFrame)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->sprite(), nullptr);
    EXPECT_FALSE(frame->sprite()->mesh().indices.empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneBAssetTest, EveryAnimationTheChapterPlaysIsThereAndFitsItsWait) {
    ASSERT_NE(scene_, nullptr);
    for (const Played& p : kPlayed) {
        const auto data = DataAt(p.key);
        ASSERT_NE(data, nullptr) << p.key;
        const float seconds = data->AnimationDuration(p.animation);
        EXPECT_GT(seconds, 0) << "key " << p.key << " has no '" << p.animation << "'";
        if (std::string(p.animation).starts_with("touch")) {
            EXPECT_GE(seconds, kShortestTap) << p.key << " " << p.animation;
            EXPECT_LE(seconds, kLongestTap) << p.key << " " << p.animation;
        }
    }
    for (const Fits& f : kFits) {
        const auto data = DataAt(f.key);
        ASSERT_NE(data, nullptr) << f.key;
        EXPECT_LE(data->AnimationDuration(f.animation), f.longest) << f.why;
    }
    // The flower bed's entrance starts 3 s in, its sound 0.6 s before its end:
    // it must be long enough to show, and grow in only after those 3 s.
    const auto bed = DataAt(kBottomKey);
    ASSERT_NE(bed, nullptr);
    const engine::Animation* entrance = bed->FindAnimation("ruchang");
    ASSERT_NE(entrance, nullptr);
    EXPECT_GE(entrance->duration, 3.0f + 0.8f);
    engine::Skeleton skeleton(bed);
    entrance->Apply(skeleton, 3.0f);
    skeleton.UpdateWorldTransform();
    EXPECT_LT(skeleton.GetBounds().height, 0.1f) << "shown before the shortened entrance begins";
}

// The four pictures wait in pencil; the second animation of each is its look
// once drawn, and every animation played after the drawing keeps that look.
TEST_F(SceneBAssetTest, EachDrawingTurnsItsPencilLookIntoColour) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kDrawables) {
        SCOPED_TRACE(key);
        const auto data = DataAt(key);
        ASSERT_NE(data, nullptr);
        ASSERT_GE(data->animations.size(), 2u);
        const engine::Animation& drawn = data->animations[1];
        for (const char* played : {"ruchang", "idle", "touch", "idle3", "touch18"})
            EXPECT_NE(drawn.name, played) << "the drawn look is its own animation";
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

// The plots show their pictures under a close-up of size 1.7 whatever the
// screen, so on a 4:3 tablet (4.53 units across) nothing of them may be cut;
// the hands holding the map may reach below the screen's edge.
TEST_F(SceneBAssetTest, TheStoryPicturesFitACloseUpOnATablet) {
    ASSERT_NE(scene_, nullptr);
    const float halfWidth = kCloseUpSize * 4 / 3, halfHeight = kCloseUpSize;
    const struct {
        int position;
        const char* animation;
        bool wholeHeight;
    } pictures[] = {{kForestRoad, "tuchang", true}, {kWaterfall, "tuchang", true}, {kMapHand, "animation2", false}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.position);
        const auto data = DataAt(p.position);
        ASSERT_NE(data, nullptr);
        const engine::Animation* a = data->FindAnimation(p.animation);
        ASSERT_NE(a, nullptr);
        for (float u : {0.25f, 0.5f, 1.0f}) {
            engine::Skeleton skeleton(data);
            a->Apply(skeleton, a->duration * u);
            skeleton.UpdateWorldTransform();
            const engine::Rect r = skeleton.GetBounds();
            EXPECT_GE(r.x, -halfWidth) << "at " << u;
            EXPECT_LE(r.x + r.width, halfWidth) << "at " << u;
            EXPECT_LE(r.y + r.height, halfHeight) << "at " << u;
            if (p.wholeHeight) EXPECT_GE(r.y, -halfHeight) << "at " << u;
        }
    }
}

// The land fills any screen the fitted camera shows: up to 23.4 units wide and 15 high.
TEST_F(SceneBAssetTest, TheBackgroundCoversEveryFittedScreen) {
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

class SceneBTapTest : public SceneBAssetTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

// A 4:3 tablet, a 16:9 phone and a 21:9 phone, each with its own fitted view.
INSTANTIATE_TEST_SUITE_P(Screens, SceneBTapTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{1680, 720}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneBTapTest, TheFingerHintPointsAtEachPictureToDraw) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    const Game::Chapter* b = Game::Chapter::OfLetter('B');
    ASSERT_NE(b, nullptr);
    for (size_t target = 0; target < kDrawables.size(); ++target) {
        const engine::Vector2 screen = camera_->WorldToScreenPoint({b->hintTargets[target].x, b->hintTargets[target].y, 0}).xy();
        EXPECT_EQ(TopAt(screen), At(kDrawables[target])) << "hint target " << target;
        // A finger tapping where the hint points must not press a chapter button instead.
        EXPECT_FALSE(UnderStoryButtons(screen)) << "hint target " << target;
    }
    for (int key : kOnEntry) EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
}

TEST_P(SceneBTapTest, EveryPropCanBeTappedInTheFinishedLand) {
    ASSERT_NE(scene_, nullptr);
    Show(AllKeys(), true);
    for (int key = kFirstKey; key <= kLastKey; ++key)
        EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
    // The flower bed stands on the screen's bottom edge, its flowers in view.
    const engine::Rect bed = At(kBottomKey)->GetComponent<engine::Renderer>()->WorldBounds();
    const float bottom = camera_->transform()->position().y - camera_->orthographicSize;
    EXPECT_LE(bed.y, bottom);
    EXPECT_GE(bed.y + bed.height, bottom + 1.0f);
    EXPECT_LE(bed.y + bed.height, bottom + 2.5f);
}

TEST_F(SceneBAssetTest, PicturesOfTheLandAndItsStoryPictures) {
    ASSERT_NE(scene_, nullptr);
    Show(kOnEntry, false);
    const float fitted = Game::GameCamera::FittedSize();
    Shoot("scene_b_to_draw.png", {0, 0}, fitted);
    for (int key : AllKeys()) {
        At(key)->SetActive(true);
        SkeletonAt(key)->state()->SetAnimation(0, key == 3 ? "idle3" : "idle", true);
    }
    engine_->StepSeconds(0.5);
    Shoot("scene_b_finished.png", {0, 0}, fitted);
    Shoot("scene_b_pond.png", {4.89f, -1}, 2.3f);
    Shoot("scene_b_house.png", {4, 2.7f}, 2.3f);
    Shoot("scene_b_turtle.png", {-2.16f, 2.7f}, 2.3f);
    At(kFrame)->SetActive(true);
    engine_->Step();
    Shoot("scene_b_framed.png", {0, 0}, fitted);
    At(kFrame)->SetActive(false);
    const struct {
        int position;
        const char* animation;
        float at;
        const char* file;
    } pictures[] = {{kForestRoad, "tuchang", 5.0f, "scene_b_forest_road.png"},
                    {kMapHand, "animation2", 5.0f, "scene_b_map.png"},
                    {kWaterfall, "tuchang", 5.0f, "scene_b_waterfall.png"}};
    for (const auto& p : pictures) {
        Play(p.position, p.animation, p.at);
        engine_->Step();
        Shoot(p.file, {0, 0}, kCloseUpSize);
        At(p.position)->SetActive(false);
    }
}

}  // namespace
