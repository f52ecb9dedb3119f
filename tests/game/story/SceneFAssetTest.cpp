// The chapter F alpine party as its chapter script drives it: every object the
// script takes by list position (keys 1 to 18 at positions 5 to 22) is there with
// every animation it plays, the four pictures the child draws wait in pencil and
// turn to colour once drawn, the three lettered props say their words in Chinese
// and in English, the two props with three tap reactions show three different
// ones, the finger hint points at each picture to draw, every prop can be reached
// by a finger around the story screen's buttons, the grass, chocolate and fruit
// stand on the bottom edge and the bunting hangs from the top one. Pictures of
// the meadow are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

constexpr int kFirstKey = 1, kLastKey = 18;
constexpr int kKeyOffset = 4;  // key = list position - 4
constexpr int kListLength = kLastKey + kKeyOffset + 1;
constexpr int Position(int key) { return key + kKeyOffset; }

const std::vector<int> kBottomKeys = {14, 15, 16};  // set to the bottom edge of the screen
constexpr int kTopKey = 6;                           // moved up by as much as the screen is taller
constexpr int kLateKey = 14;                         // enters from this far into "ruchang"
constexpr float kLateStart = 3;
constexpr float kSoundLead = 0.6f;  // the entrance sound comes this long before its end
const std::vector<int> kOpening = {1, 14};
// The drawable keys in the order of the chapter's hint targets 0 to 3.
const std::vector<int> kDrawables = {4, 3, 2, 5};
const std::vector<int> kLettered = {4, 5, 18};
const std::vector<int> kThreeTaps = {17, 18};

bool Has(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// What the chapter plays on each key besides its tap.
std::vector<std::string> NamedAnimations(int key) {
    if (Has(kDrawables, key)) return {"ruchang", "idle2"};
    return {"ruchang", "idle"};
}
std::vector<std::string> Taps(int key) {
    if (key == 5) return {"touch2"};
    if (key == 3 || key == 4 || key == 11) return {"touch", "touch2"};
    // 17 and 18 also play "touch" once as the bunny and the rocket bring them out.
    if (Has(kThreeTaps, key)) return {"touch", "touch1", "touch2", "touch3"};
    return {"touch"};
}

using scene_test::ScreenSize;

class SceneFAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneFAssetTest() : SceneAssetFixture("scene_f") {}

    engine::GameObject* Key(int key) const { return At(Position(key)); }
    std::shared_ptr<const engine::SkeletonData> DataOf(int key) const { return DataAt(Position(key)); }

    // The keys shown, the drawables in pencil unless `drawn`, the edge props set as the chapter sets them.
    void Show(const std::vector<int>& keys, bool drawn) {
        std::vector<int> positions, pencil;
        for (int key : keys) positions.push_back(Position(key));
        if (!drawn)
            for (int key : kDrawables) pencil.push_back(Position(key));
        ShowOnly(positions, pencil, Position(kLastKey), Position(kBottomKeys.front()));
        const float shift = Game::GameCamera::kDesignSize - camera_->orthographicSize;
        for (int key : kBottomKeys) SetY(key, shift);
        SetY(kTopKey, Key(kTopKey)->transform()->localPosition().y - shift);
        engine_->Step();
    }
    void SetY(int key, float y) {
        engine::Transform* t = Key(key)->transform();
        t->SetLocalPosition({t->localPosition().x, y, 0});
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
    void ShowSkin(const char* skin) {
        for (int key : kLettered) {
            auto* s = SkeletonAt(Position(key));
            s->initialSkinName = skin;
            s->Initialize(true);
            s->state()->SetAnimation(0, Has(kDrawables, key) ? "idle2" : "idle", true);
        }
    }
    bool Reachable(int key) const { return ReachableAroundStoryButtons(Key(key)); }
    engine::Rect Bounds(int key) const { return Key(key)->GetComponent<engine::Renderer>()->WorldBounds(); }
};

// The picture a skeleton shows in one skin at the end of one animation.
engine::MeshData MeshOf(const std::shared_ptr<const engine::SkeletonData>& data, const char* skin, const char* animation) {
    engine::Skeleton skeleton(data);
    EXPECT_TRUE(skeleton.SetSkin(skin)) << skin;
    skeleton.SetToSetupPose();
    const engine::Animation* a = data->FindAnimation(animation);
    EXPECT_NE(a, nullptr) << animation;
    if (a) a->Apply(skeleton, a->duration);
    skeleton.UpdateWorldTransform();
    engine::MeshData mesh;
    skeleton.BuildMesh(mesh);
    return mesh;
}

bool SamePicture(const engine::MeshData& a, const engine::MeshData& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if ((a.vertices[i].position - b.vertices[i].position).magnitude() > 1e-4f) return false;
    return true;
}

TEST_F(SceneFAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    ExpectListedSkeletons("scene_f", kListLength, Position(kFirstKey), Position(kLastKey));
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        SCOPED_TRACE(key);
        const auto data = DataOf(key);
        ASSERT_NE(data, nullptr);
        for (const std::string& name : NamedAnimations(key)) EXPECT_GE(data->AnimationDuration(name), 0.8f) << name;
        EXPECT_GT(data->AnimationDuration("ruchang"), kSoundLead);
        for (const std::string& tap : Taps(key)) {
            const float seconds = data->AnimationDuration(tap);
            EXPECT_GE(seconds, scene_test::kShortestTap) << tap;
            EXPECT_LE(seconds, scene_test::kLongestTap) << tap;
        }
    }
    // The grass comes in from three seconds into its entrance, and its sound must still come after that.
    EXPECT_GT(DataOf(kLateKey)->AnimationDuration("ruchang"), kLateStart + kSoundLead);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneFAssetTest, EachDrawingTurnsItsPencilLookIntoColour) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kDrawables) ExpectPencilTurnsToColour(Position(key));
}

// A child who reads Chinese sees Chinese words on the rocket, the bunny's sign and
// the party banner, one who reads English English ones, and any other language the
// words the asset shows by itself; in pencil and drawn alike.
TEST_F(SceneFAssetTest, TheLetteredPropsSayTheirWordsInEachLanguage) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kLettered) {
        SCOPED_TRACE(key);
        const auto data = DataOf(key);
        ASSERT_NE(data, nullptr);
        std::vector<const char*> looks = {"idle"};
        if (Has(kDrawables, key)) looks = {"ruchang", "idle2"};
        for (const char* look : looks) {
            const engine::MeshData zh = MeshOf(data, "zhcn", look), en = MeshOf(data, "en", look),
                                   asset = MeshOf(data, "default", look);
            EXPECT_FALSE(SamePicture(zh, en)) << look;
            EXPECT_TRUE(SamePicture(asset, zh) || SamePicture(asset, en)) << look << ": the asset shows no words";
        }
    }
}

// Three taps on the moon or the banner show three different reactions, so the
// child sees the cycle, not one reaction played three times.
TEST_F(SceneFAssetTest, ThePropsWithThreeTapsReactThreeWays) {
    ASSERT_NE(scene_, nullptr);
    for (int key : kThreeTaps) {
        SCOPED_TRACE(key);
        const auto data = DataOf(key);
        ASSERT_NE(data, nullptr);
        std::vector<std::vector<engine::Rect>> motions;
        for (const char* tap : {"touch1", "touch2", "touch3"}) {
            const engine::Animation* a = data->FindAnimation(tap);
            ASSERT_NE(a, nullptr) << tap;
            std::vector<engine::Rect> poses;
            for (float u : {0.2f, 0.4f, 0.6f}) {
                engine::Skeleton skeleton(data);
                skeleton.SetToSetupPose();
                a->Apply(skeleton, a->duration * u);
                skeleton.UpdateWorldTransform();
                poses.push_back(skeleton.GetBounds());
            }
            motions.push_back(poses);
        }
        const auto same = [](const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b) {
            for (size_t i = 0; i < a.size(); ++i)
                if (std::abs(a[i].x - b[i].x) + std::abs(a[i].y - b[i].y) + std::abs(a[i].width - b[i].width) +
                        std::abs(a[i].height - b[i].height) > 0.02f)
                    return false;
            return true;
        };
        EXPECT_FALSE(same(motions[0], motions[1]));
        EXPECT_FALSE(same(motions[1], motions[2]));
        EXPECT_FALSE(same(motions[0], motions[2]));
    }
}

TEST_F(SceneFAssetTest, TheBackgroundCoversEveryFittedScreen) {
    ASSERT_NE(scene_, nullptr);
    ExpectCoversEveryFittedScreen(0);
}

class SceneFTapTest : public SceneFAssetTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

INSTANTIATE_TEST_SUITE_P(Screens, SceneFTapTest, scene_test::StoryScreens(),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneFTapTest, TheFingerHintPointsAtEachPictureToDraw) {
    ASSERT_NE(scene_, nullptr);
    Show(OnEntry(), false);
    std::vector<int> positions;
    for (int key : kDrawables) positions.push_back(Position(key));
    ExpectHintTargetsOn('F', positions);
    for (int key : OnEntry()) EXPECT_TRUE(Reachable(key)) << "key " << key << " (" << Key(key)->name() << ")";
}

TEST_P(SceneFTapTest, EveryPropCanBeTappedAtTheFinishedParty) {
    ASSERT_NE(scene_, nullptr);
    Show(AllKeys(), true);
    for (int key : AllKeys()) EXPECT_TRUE(Reachable(key)) << "key " << key << " (" << Key(key)->name() << ")";
    const float bottom = camera_->transform()->position().y - camera_->orthographicSize;
    const float top = camera_->transform()->position().y + camera_->orthographicSize;
    for (int key : kBottomKeys) {
        SCOPED_TRACE(key);
        // Standing on the bottom edge: cut by it, and well above it.
        EXPECT_LE(Bounds(key).y, bottom + 0.05f);
        EXPECT_GE(Bounds(key).y + Bounds(key).height, bottom + 0.5f);
    }
    // The bunting hangs from the top edge, its flags on screen.
    EXPECT_GE(Bounds(kTopKey).y + Bounds(kTopKey).height, top - 0.3f);
    EXPECT_GE(Bounds(kTopKey).y, top - 1.3f);
    Shoot("scene_f_finished_" + scene_test::ScreenName(GetParam()) + ".png", {0, 0}, camera_->orthographicSize);
}

TEST_F(SceneFAssetTest, PicturesOfTheMeadow) {
    ASSERT_NE(scene_, nullptr);
    Show(OnEntry(), false);
    const float fitted = Game::GameCamera::FittedSize();
    Shoot("scene_f_to_draw.png", {0, 0}, fitted);
    for (int key : AllKeys()) {
        Key(key)->SetActive(true);
        SkeletonAt(Position(key))->state()->SetAnimation(0, Has(kDrawables, key) ? "idle2" : "idle", true);
    }
    for (const char* skin : {"zhcn", "en"}) {
        ShowSkin(skin);
        engine_->StepSeconds(0.5);
        Shoot(std::string("scene_f_finished_") + skin + ".png", {0, 0}, fitted);
        for (int key : kLettered) {
            const engine::Rect b = Bounds(key);
            Shoot("scene_f_words_" + std::to_string(key) + "_" + skin + ".png", {b.x + b.width / 2, b.y + b.height / 2},
                  b.height * 0.6f);
        }
        camera_->transform()->SetPosition({0, 0, 0});
    }
    Shoot("scene_f_tour_chalet.png", {4.4f, -0.2f}, 3);
    Shoot("scene_f_tour_sky.png", {3.8f, 1.9f}, 3);
    Shoot("scene_f_tour_pond.png", {-4.2f, -0.58f}, 3);
}

}  // namespace
