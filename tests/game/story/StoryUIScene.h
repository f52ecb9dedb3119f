#pragma once
// A UI scene for the touch helpers: a 1280 x 720 screen, a UI camera and a
// canvas with a raycaster whose units are screen pixels, and boxes on it.
#include <memory>
#include <string>

#include "engine/backend/EngineFactory.h"
#include "engine/core/Log.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"

namespace story_test {

using namespace engine;

class StoryUIScene {
public:
    StoryUIScene() {
        Log::SetConsole(false);
        Screen::SetSize(1280, 720);
        engine_ = CreateEngine({});
        camera = world().CreateGameObject("UI Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->draws = "ui";
        GameObject* root = world().CreateGameObject("Canvas", nullptr, true);
        root->AddComponent<Canvas>()->set_worldCamera(camera);
        raycaster = root->AddComponent<GraphicRaycaster>();
        canvas = root;
    }

    World& world() { return engine_->world(); }
    Engine& engine() { return *engine_; }
    InputSystem& input() { return *engine_->GetSystem<InputSystem>(); }

    // A 100 x 100 box centred on the screen pixel `centre`.
    GameObject* Box(const std::string& name, Vector2 centre) {
        GameObject* go = world().CreateGameObject(name, canvas->transform(), true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->anchoredPosition = centre - Vector2{640, 360};
        rt->sizeDelta = {100, 100};
        go->AddComponent<Image>();
        return go;
    }
    // Presses at the first point, moves through the others a frame each, lifts at the last.
    void DragAlong(const std::vector<Vector2>& path) {
        input().PointerDown(0, path.front());
        engine_->Step();
        for (size_t i = 1; i < path.size(); ++i) {
            input().PointerMove(0, path[i]);
            engine_->Step();
        }
        input().PointerUp(0, path.back());
        engine_->Step();
    }

    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace story_test
