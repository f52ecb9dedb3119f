#pragma once
// A chapter's scene prefab read from the source assets as its asset tests look
// at it: objects by list position and their skeleton data, the scene under a
// fitted camera, what a finger reaches first, and screenshots for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/EngineFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/TrackEntry.h"
#include "framework/Framework.h"
#include "framework/base/ReadWholeFile.h"
#include "game/core/Chapters.h"
#include "game/story/GameCamera.h"
#include "game/story/GameObjList.h"
#include "tests/framework/LogCapture.h"

namespace scene_test {

// The text of an asset file under "Assets/Game/Res/".
inline std::string AssetText(const std::string& relative) {
    std::string text;
    const auto file = std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res" / relative;
    EXPECT_TRUE(framework::ReadWholeFile(file, text)) << file;
    return text;
}

struct ScreenSize {
    int width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline std::string ScreenName(const ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
// A 4:3 tablet, a 16:9 phone and a 21:9 phone, each with its own fitted view.
inline auto StoryScreens() { return ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{1680, 720}); }

// A tap reaction the child waits through: long enough to see, short enough not to bore.
constexpr float kShortestTap = 0.8f, kLongestTap = 2.0f;

// How colourful a pose is: the mean of max - min of each vertex colour, so a
// pencil look scores low and a coloured one high.
inline float Colourfulness(const engine::Skeleton& skeleton) {
    engine::MeshData mesh;
    skeleton.BuildMesh(mesh);
    if (mesh.vertices.empty()) return 0;
    float sum = 0;
    for (const auto& v : mesh.vertices)
        sum += std::max({v.color.r, v.color.g, v.color.b}) - std::min({v.color.r, v.color.g, v.color.b});
    return sum / float(mesh.vertices.size());
}

// The pose part-way through an animation, as the runtime shows it.
inline float ColourfulnessAt(const std::shared_ptr<const engine::SkeletonData>& data, const engine::Animation& a,
                             float time) {
    engine::Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    a.Apply(skeleton, time);
    skeleton.UpdateWorldTransform();
    return Colourfulness(skeleton);
}

class SceneAssetFixture : public ::testing::Test {
protected:
    // Reads "Scene/<name>.prefab" on a 1280 x 720 screen.
    explicit SceneAssetFixture(const std::string& name) {
        engine::Log::SetConsole(false);
        engine::Screen::SetSize(1280, 720);
        engine_ = engine::CreateEngine(engine::EngineOptions{});
        fw_ = engine_->AddSystem<framework::Framework>();
        fw_->resources().roots().Add(STORY_SOURCE_ASSETS);
        std::string error;
        scene_ = engine::PrefabReader::Read(engine_->world(), AssetText("Scene/" + name + ".prefab"), name + ".prefab", error);
        EXPECT_NE(scene_, nullptr) << error;
    }
    ~SceneAssetFixture() override { fw_->Shutdown(); }

    // The scene as a chapter shows it: under a main camera at the fitted size,
    // with the world raycaster a finger goes through.
    void ShowUnderFittedCamera() {
        auto* cam = engine_->world().CreateGameObject("Main Camera");
        cam->set_tag("MainCamera");
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->orthographicSize = Game::GameCamera::FittedSize();
        cam->AddComponent<engine::Physics2DRaycaster>();
        scene_ = engine_->world().Instantiate(*scene_, nullptr);
    }

    engine::GameObject* At(int position) const {
        auto* list = scene_->GetComponent<Game::GameObjList>();
        return list ? list->Get_GameObj(position) : nullptr;
    }
    engine::SkeletonAnimation* SkeletonAt(int position) const {
        engine::GameObject* go = At(position);
        return go ? go->GetComponent<engine::SkeletonAnimation>() : nullptr;
    }
    std::shared_ptr<const engine::SkeletonData> DataAt(int position) const {
        auto* skeleton = SkeletonAt(position);
        return skeleton ? engine::SkeletonDataCache::Get(skeleton->skeletonDataAsset.path) : nullptr;
    }

    // The object a finger at this screen point reaches first, or null.
    static engine::GameObject* TopAt(engine::Vector2 screen) {
        engine::PointerEventData data;
        data.position = screen;
        const auto hits = engine::EventSystem::current()->RaycastAll(data);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    // Whether a finger reaches the object first over a fair part of its picture
    // (a few points of a grid laid over it), not just at a sliver; points where
    // `covered` says a button of the story screen lies are not counted.
    bool Reachable(engine::GameObject* go, const std::function<bool(engine::Vector2)>& covered) const {
        const engine::Rect box = go->GetComponent<engine::Renderer>()->WorldBounds();
        constexpr int kSteps = 12, kEnough = 4;
        int reached = 0;
        for (int i = 1; i < kSteps; ++i) {
            for (int j = 1; j < kSteps; ++j) {
                const engine::Vector3 world{box.x + box.width * float(i) / kSteps, box.y + box.height * float(j) / kSteps, 0};
                const engine::Vector2 screen = camera_->WorldToScreenPoint(world).xy();
                if (!covered(screen) && TopAt(screen) == go) ++reached;
            }
        }
        return reached >= kEnough;
    }

    // The story screen's buttons over the world (laid out on a 1280 x 720
    // canvas that expands): home and the chapter switch in the top left corner,
    // the previous and next chapter buttons at the middle of the side edges.
    static bool UnderStoryButtons(engine::Vector2 screen) {
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        const float unit = std::min(w / 1280, h / 720);
        const bool topLeft = screen.x < 290 * unit && screen.y > h - 160 * unit;
        const engine::Vector2 last{84 * unit, h / 2}, next{w - 104 * unit, h / 2};
        return topLeft || (screen - last).magnitude() <= 70 * unit || (screen - next).magnitude() <= 108 * unit;
    }
    bool ReachableAroundStoryButtons(engine::GameObject* go) const { return Reachable(go, UnderStoryButtons); }

    // Shows the object at `position` `seconds` into `animation` (at most its end).
    void Play(int position, const char* animation, float seconds) {
        At(position)->SetActive(true);
        engine::TrackEntry* e = SkeletonAt(position)->state()->SetAnimation(0, animation, false);
        ASSERT_NE(e, nullptr) << position << " " << animation;
        e->trackTime = std::min(seconds, e->animation()->duration);
    }

    // The scene under a fitted camera with only `keys` of positions 1 to `last` shown: those in
    // `pencil` in their entrance's last pose, and the object at `bottom` set on the screen's
    // bottom edge as the chapter sets it.
    void ShowOnly(const std::vector<int>& keys, const std::vector<int>& pencil, int last, int bottom) {
        ShowUnderFittedCamera();
        engine::Transform* edge = At(bottom)->transform();
        edge->SetLocalPosition({edge->localPosition().x, Game::GameCamera::kDesignSize - camera_->orthographicSize, 0});
        for (int position = 1; position <= last; ++position) {
            if (!SkeletonAt(position)) continue;
            const bool shown = std::find(keys.begin(), keys.end(), position) != keys.end();
            At(position)->SetActive(shown);
            if (shown && std::find(pencil.begin(), pencil.end(), position) != pencil.end()) Play(position, "ruchang", 10.0f);
        }
        engine_->Step();
    }

    // The scene is `name` with `length` objects listed, and positions `first` to `last` are
    // skeletons, each of its own name (the tap handler finds its record by the tapped object's name).
    void ExpectListedSkeletons(const std::string& name, size_t length, int first, int last) const {
        EXPECT_EQ(scene_->name(), name);
        auto* list = scene_->GetComponent<Game::GameObjList>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->gameobjs.size(), length);
        std::set<std::string> names;
        for (int position = first; position <= last; ++position) {
            SCOPED_TRACE(position);
            ASSERT_NE(At(position), nullptr);
            EXPECT_TRUE(names.insert(At(position)->name()).second) << "a second object called " << At(position)->name();
            EXPECT_NE(DataAt(position), nullptr);
        }
    }

    // Positions `first` to `last` are animated props, each of its own name (the tap handler finds
    // its record by name), that idle, answer a tap, and enter long enough for the entrance sound
    // to come 0.6 s before the end; those in `inPlace` only ever appear where they stand.
    void ExpectTappableProps(int first, int last, const std::vector<int>& inPlace = {}) const {
        std::set<std::string> names;
        for (int key = first; key <= last; ++key) {
            SCOPED_TRACE(key);
            ASSERT_NE(At(key), nullptr);
            EXPECT_TRUE(names.insert(At(key)->name()).second) << "a second object called " << At(key)->name();
            const auto data = DataAt(key);
            ASSERT_NE(data, nullptr);
            EXPECT_GE(data->AnimationDuration("idle"), 1.0f);
            const float tap = data->AnimationDuration("touch");
            EXPECT_GE(tap, kShortestTap);
            EXPECT_LE(tap, kLongestTap);
            if (std::find(inPlace.begin(), inPlace.end(), key) == inPlace.end())
                EXPECT_GT(data->AnimationDuration("ruchang"), 0.6f) << "the entrance sound comes 0.6 s before its end";
        }
    }

    // A picture to draw waits in pencil through its entrance; its second animation is its look
    // once drawn, and every animation played after the drawing keeps that look.
    void ExpectPencilTurnsToColour(int key) const {
        SCOPED_TRACE(key);
        const auto data = DataAt(key);
        ASSERT_NE(data, nullptr);
        ASSERT_GE(data->animations.size(), 3u);
        EXPECT_EQ(data->animations[0].name, "ruchang") << "a picture to draw enters with its first animation";
        const engine::Animation& drawn = data->animations[1];
        for (const char* played : {"ruchang", "idle", "idle2", "touch", "touch2"})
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

    // The finger hint of each target of the chapter lands on its picture to draw, and a finger
    // tapping there does not press a chapter button instead. `drawables` in target order.
    void ExpectHintTargetsOn(char letter, const std::vector<int>& drawables) const {
        const Game::Chapter* c = Game::Chapter::OfLetter(letter);
        ASSERT_NE(c, nullptr);
        for (size_t target = 0; target < drawables.size(); ++target) {
            const engine::Vector2 screen = camera_->WorldToScreenPoint({c->hintTargets[target].x, c->hintTargets[target].y, 0}).xy();
            EXPECT_EQ(TopAt(screen), At(drawables[target])) << "hint target " << target;
            EXPECT_FALSE(UnderStoryButtons(screen)) << "hint target " << target;
        }
    }

    // The picture at `position` fills any screen the fitted camera shows: up to 23.4 units wide and 15 high.
    void ExpectCoversEveryFittedScreen(int position) const {
        auto* picture = At(position)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->sprite(), nullptr);
        const engine::Rect b = picture->sprite()->bounds();
        EXPECT_LE(b.x, -11.7f);
        EXPECT_GE(b.x + b.width, 11.7f);
        EXPECT_LE(b.y, -7.5f);
        EXPECT_GE(b.y + b.height, 7.5f);
    }

    void Shoot(const std::string& path, engine::Vector2 at, float size) {
        camera_->transform()->SetPosition({at.x, at.y, 0});
        camera_->orthographicSize = size;
        ASSERT_TRUE(engine_->GetSystem<engine::RenderSystem>()->SaveScreenshot(engine_->world(), path));
        std::cout << "picture: " << std::filesystem::absolute(path).string() << "\n";
    }

    std::unique_ptr<engine::Engine> engine_;
    framework::Framework* fw_ = nullptr;
    engine::GameObject* scene_ = nullptr;
    engine::Camera* camera_ = nullptr;
    framework_test::LogCapture log_;
};

}  // namespace scene_test
