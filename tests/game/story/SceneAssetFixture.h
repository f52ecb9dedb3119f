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
#include <string>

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
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/TrackEntry.h"
#include "framework/Framework.h"
#include "framework/base/ReadWholeFile.h"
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
