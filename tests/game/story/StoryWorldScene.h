#pragma once
// A headless world scene for the story components: a 1280 x 720 screen, the
// main camera with a 2D raycaster (as the scenes have), skeletons with a
// small known set of animations, and stepping at a chosen frame length.
#include <memory>
#include <string>

#include "engine/backend/EngineFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace story_test {

// Positions 0..3: idle, touch, ruchang, 2stand1; 4..8 taps; 9..11 send-offs.
inline constexpr const char* kCharacter = R"({
  "skins": {"default": {}, "maozi_mxg": {}, "kkd_yifu": {}},
  "animations": [{"name": "idle", "duration": 1}, {"name": "touch", "duration": 2},
                 {"name": "ruchang", "duration": 5}, {"name": "2stand1", "duration": 1.5},
                 {"name": "tap4", "duration": 1}, {"name": "tap5", "duration": 1}, {"name": "tap6", "duration": 1},
                 {"name": "tap7", "duration": 1}, {"name": "tap8", "duration": 1},
                 {"name": "Story_C", "duration": 2}, {"name": "Game", "duration": 3}, {"name": "Pain", "duration": 4},
                 {"name": "heihei", "duration": 1}]})";

class StoryWorldScene {
public:
    explicit StoryWorldScene(double frameSeconds = 1.0 / 60) {
        engine::Log::SetConsole(false);
        engine::Screen::SetSize(1280, 720);
        engine::EngineOptions options;
        options.headlessFrameSeconds = frameSeconds;
        engine_ = engine::CreateEngine(options);
        engine::GameObject* cam = world().CreateGameObject("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::Physics2DRaycaster>();
    }

    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }
    engine::InputSystem& input() { return *engine_->GetSystem<engine::InputSystem>(); }

    static std::shared_ptr<engine::SkeletonData> CharacterData() {
        std::string error;
        return engine::SkeletonData::FromJson(kCharacter, "character.json", error);
    }
    engine::SkeletonAnimation* Character(const std::string& name,
                                         std::shared_ptr<const engine::SkeletonData> data = CharacterData()) {
        auto* skeleton = world().CreateGameObject(name)->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset.data = std::move(data);
        skeleton->Initialize(true);
        return skeleton;
    }
    // Frames until at least `seconds` of game time have passed since now.
    void StepFor(double seconds) {
        const double end = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < end) engine_->Step();
    }

    engine::Camera* camera = nullptr;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// The frame lengths every time-driven test runs at.
inline constexpr double kFrameLengths[] = {1.0 / 60, 0.1, 1.0};

}  // namespace story_test
