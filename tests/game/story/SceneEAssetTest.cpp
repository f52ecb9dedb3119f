// The chapter E seaside as its chapter script drives it: every object the
// script takes by list position is there with every animation it plays, the
// four pictures the child draws wait in pencil and turn to colour once drawn,
// the finger hint points at each picture to draw, every prop with a tap can be
// reached by a finger around the story screen's buttons, the waves stand on the
// bottom edge, and the animated picture of the shape doors and the three photos
// of the trip fit their waits and a tablet's close-up. Pictures of the seaside,
// the shape doors and the photos are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/AniAlpha.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

constexpr int kFirstKey = 1, kLastKey = 19;
constexpr int kBottomKey = 16;          // set to the bottom edge of the screen
constexpr float kBottomSkip = 3;        // it enters from this far into "ruchang"
constexpr float kSoundLead = 0.6f;      // the entrance sound comes this long before its end
constexpr int kTurnsKey = 5;            // "touch" and "touch2" in turn
constexpr int kPlot1 = 25;
const std::vector<int> kPhotos = {26, 27, 28};
constexpr float kPhotoScale = 0.7f;     // where the first photo grows to; the others show at it
constexpr int kListLength = 29;
constexpr float kCloseUpSize = 1.7f;
const std::vector<int> kOpening = {1, 16, 19};
const std::vector<int> kByDrawings = {6, 15};
// The drawable keys in the order of the chapter's hint targets 0 to 3.
const std::vector<int> kDrawables = {2, 3, 5, 4};

// What the chapter plays on each key besides its tap.
std::vector<std::string> NamedAnimations(int key) {
    const bool drawable = std::find(kDrawables.begin(), kDrawables.end(), key) != kDrawables.end();
    if (drawable) return {"ruchang", "idle2"};
    if (std::find(kByDrawings.begin(), kByDrawings.end(), key) != kByDrawings.end()) return {"idle"};
    return {"ruchang", "idle"};
}
std::vector<std::string> Taps(int key) {
    if (key == 1) return {"touch2"};
    if (key == kTurnsKey) return {"touch", "touch2"};
    return {"touch"};
}

using scene_test::kLongestTap;
using scene_test::kShortestTap;
using scene_test::ScreenSize;

class SceneEAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneEAssetTest() : SceneAssetFixture("scene_e") {}

    void Show(const std::vector<int>& keys, bool drawn) {
        ShowOnly(keys, drawn ? std::vector<int>{} : kDrawables, kLastKey, kBottomKey);
    }
    static std::vector<int> AllKeys() {
        std::vector<int> keys;
        for (int key = kFirstKey; key <= kLastKey; ++key) keys.push_back(key);
        return keys;
    }
    static std::vector<int> OnEntry() {
        std::vector<int> keys = kOpening;
        keys.insert(keys.end(), kDrawables.begin(), kDrawables.end());
        return keys;
    }

    bool Reachable(engine::GameObject* go) const { return ReachableAroundStoryButtons(go); }

    // Whether a world rectangle lies inside the close-up the chapter frames on a 4:3 tablet.
    static ::testing::AssertionResult InsideTabletCloseUp(const engine::Rect& r) {
        const float halfWidth = kCloseUpSize * 4 / 3, halfHeight = kCloseUpSize;
        if (r.x >= -halfWidth && r.x + r.width <= halfWidth && r.y >= -halfHeight && r.y + r.height <= halfHeight)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "[" << r.x << ", " << r.y << "] to [" << r.x + r.width << ", "
                                             << r.y + r.height << "] is cut by the close-up";
    }
};

TEST_F(SceneEAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_e");
    auto* list = scene_->GetComponent<Game::GameObjList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
    std::set<std::string> names;
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        SCOPED_TRACE(key);
        ASSERT_NE(At(key), nullptr);
        // The tap handler finds its record by the tapped object's name.
        EXPECT_TRUE(names.insert(At(key)->name()).second) << "a second object called " << At(key)->name();
        const auto data = DataAt(key);
        ASSERT_NE(data, nullptr);
        for (const std::string& name : NamedAnimations(key)) EXPECT_GE(data->AnimationDuration(name), 0.8f) << name;
        if (data->FindAnimation("ruchang")) EXPECT_GT(data->AnimationDuration("ruchang"), kSoundLead);
        for (const std::string& tap : Taps(key)) {
            const float seconds = data->AnimationDuration(tap);
            EXPECT_GE(seconds, kShortestTap) << tap;
            EXPECT_LE(seconds, kLongestTap) << tap;
        }
    }
    // The waves come in from three seconds into their entrance, and its sound must still come after that.
    EXPECT_GT(DataAt(kBottomKey)->AnimationDuration("ruchang"), kBottomSkip + kSoundLead);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneEAssetTest, EachDrawingTurnsItsPencilLookIntoColour) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kDrawables) ExpectPencilTurnsToColour(key);
}

// The animated picture plays its doors while the narrator names them (7.6 s),
// and its shape friends through both lines that follow (7.7 s and 5.1 s); the
// chapter fades it out at the end of each wait.
TEST_F(SceneEAssetTest, TheShapeDoorPictureFillsEachWait) {
    ASSERT_NE(scene_, nullptr);
    ASSERT_NE(DataAt(kPlot1), nullptr);
    EXPECT_EQ(At(kPlot1)->name(), "plot1");
    EXPECT_NE(At(kPlot1)->GetComponent<Game::AniAlpha>(), nullptr) << "the close-up fades the picture out";
    const struct {
        const char* name;
        float shortest, wait;
    } kWaits[] = {{"02jing", 6.0f, 7.6f}, {"06jing", 7.7f + 2, 7.7f + 5.1f}};
    for (const auto& w : kWaits) {
        const float seconds = DataAt(kPlot1)->AnimationDuration(w.name);
        EXPECT_GE(seconds, w.shortest) << w.name;
        EXPECT_LE(seconds, w.wait) << w.name;
    }
}

// The close-ups show the picture and the photos under a size of 1.7 whatever
// the screen, so on a 4:3 tablet (4.53 units across) nothing may be cut.
TEST_F(SceneEAssetTest, ThePicturesFitACloseUpOnATablet) {
    ASSERT_NE(scene_, nullptr);
    const auto data = DataAt(kPlot1);
    ASSERT_NE(data, nullptr);
    for (const char* name : {"02jing", "06jing"}) {
        const engine::Animation* a = data->FindAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        for (float u : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
            engine::Skeleton skeleton(data);
            skeleton.SetToSetupPose();
            a->Apply(skeleton, a->duration * u);
            skeleton.UpdateWorldTransform();
            EXPECT_TRUE(InsideTabletCloseUp(skeleton.GetBounds())) << name << " at " << u;
        }
    }
    for (int position : kPhotos) {
        SCOPED_TRACE(position);
        ASSERT_NE(At(position), nullptr);
        auto* photo = At(position)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(photo, nullptr) << "the chapter fades the photo's sprite";
        ASSERT_NE(photo->sprite(), nullptr);
        EXPECT_FLOAT_EQ(At(position)->transform()->localScale().x, kPhotoScale);
        engine::Rect b = photo->sprite()->bounds();
        b = {b.x * kPhotoScale, b.y * kPhotoScale, b.width * kPhotoScale, b.height * kPhotoScale};
        EXPECT_TRUE(InsideTabletCloseUp(b));
        // Not a postage stamp on a wide phone either: the photo fills most of the close-up's height.
        EXPECT_GE(b.height, kCloseUpSize * 2 * 0.75f);
    }
}

TEST_F(SceneEAssetTest, TheBackgroundCoversEveryFittedScreen) {
    ASSERT_NE(scene_, nullptr);
    ExpectCoversEveryFittedScreen(0);
}

class SceneETapTest : public SceneEAssetTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneETapTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneETapTest, TheFingerHintPointsAtEachPictureToDraw) {
    ASSERT_NE(scene_, nullptr);
    Show(OnEntry(), false);
    ExpectHintTargetsOn('E', kDrawables);
    for (int key : OnEntry()) EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
}

TEST_P(SceneETapTest, EveryPropCanBeTappedInTheFinishedSeaside) {
    ASSERT_NE(scene_, nullptr);
    Show(AllKeys(), true);
    for (int key = kFirstKey; key <= kLastKey; ++key)
        EXPECT_TRUE(Reachable(At(key))) << "key " << key << " (" << At(key)->name() << ")";
    // The waves roll over the screen's bottom edge, and no higher than the beach.
    const engine::Rect waves = At(kBottomKey)->GetComponent<engine::Renderer>()->WorldBounds();
    const float bottom = camera_->transform()->position().y - camera_->orthographicSize;
    EXPECT_LE(waves.y, bottom);
    EXPECT_GE(waves.y + waves.height, bottom + 0.6f);
    EXPECT_LE(waves.y + waves.height, bottom + 1.6f);
    Shoot("scene_e_finished_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

TEST_F(SceneEAssetTest, PicturesOfTheSeasideAndItsStoryPictures) {
    ASSERT_NE(scene_, nullptr);
    Show(OnEntry(), false);
    const float fitted = Game::GameCamera::FittedSize();
    Shoot("scene_e_to_draw.png", {0, 0}, fitted);
    for (int key : AllKeys()) {
        At(key)->SetActive(true);
        SkeletonAt(key)->state()->SetAnimation(0, "idle", true);
    }
    engine_->StepSeconds(0.5);
    Shoot("scene_e_finished.png", {0, 0}, fitted);
    Shoot("scene_e_tour_rocks.png", {4.4f, 1.95f}, 3);
    Shoot("scene_e_tour_bay.png", {-4.4f, -1}, 3);
    for (int key : AllKeys()) At(key)->SetActive(false);
    At(0)->SetActive(false);
    Play(kPlot1, "02jing", 6.0f);
    engine_->Step();
    Shoot("scene_e_shape_doors.png", {0, 0}, kCloseUpSize);
    Play(kPlot1, "06jing", 10.0f);
    engine_->Step();
    Shoot("scene_e_lost_friends.png", {0, 0}, kCloseUpSize);
    At(kPlot1)->SetActive(false);
    for (int position : kPhotos) {
        At(position)->SetActive(true);
        engine_->Step();
        Shoot("scene_e_photo_" + std::to_string(position - kPhotos.front() + 1) + ".png", {0, 0}, kCloseUpSize);
        At(position)->SetActive(false);
    }
}

}  // namespace
