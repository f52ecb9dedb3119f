#pragma once
// A small scene for pointer tests: a 1280 x 720 screen, a world camera of size
// 5 at the origin (72 pixels to a world unit, screen centre = world origin)
// with a 2D physics raycaster, and a UI camera with one canvas whose units are
// screen pixels. Objects record the events they receive into one log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace inputtest {

using namespace engine;

// A UI graphic that draws nothing; only its rectangle matters here.
class TestGraphic : public Graphic {
public:
    STORY_COMPONENT(TestGraphic)
    TestGraphic() = default;
    bool BuildUIMesh(MeshData&, const Texture*&) override { return false; }
};

// A world renderer that only carries a sorting layer and order.
class TestRenderer : public Renderer {
public:
    STORY_COMPONENT(TestRenderer)
    TestRenderer() = default;
    bool BuildWorldMesh(MeshData&, const Texture*&) override { return false; }
};

// Stands in for a skeleton: a square of `half` around the object's origin.
class TestMeshSource : public Component, public MeshSource {
public:
    STORY_COMPONENT(TestMeshSource)
    TestMeshSource() = default;
    float half = 1;
    bool BuildLocalMesh(MeshData& out, const Texture*&) override {
        out.AddQuad({-half, -half, 2 * half, 2 * half});
        return true;
    }
};

using EventLog = std::vector<std::string>;

// Handles only clicks.
class ClickProbe : public Component, public IPointerClickHandler {
public:
    STORY_COMPONENT(ClickProbe)
    explicit ClickProbe(EventLog* log = nullptr) : log_(log) {}
    void OnPointerClick(PointerEventData& d) override {
        log_->push_back(name() + " click " + std::to_string(d.pointerId));
    }

private:
    EventLog* log_;
};

// Handles only drops, and notes what was dropped.
class DropProbe : public Component, public IDropHandler {
public:
    STORY_COMPONENT(DropProbe)
    explicit DropProbe(EventLog* log = nullptr) : log_(log) {}
    void OnDrop(PointerEventData& d) override {
        log_->push_back(name() + " drop " + (d.pointerDrag ? d.pointerDrag->name() : std::string("nothing")));
    }

private:
    EventLog* log_;
};

// Handles only enter and exit.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    STORY_COMPONENT(HoverProbe)
    explicit HoverProbe(EventLog* log = nullptr) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { log_->push_back(name() + " enter"); }
    void OnPointerExit(PointerEventData&) override { log_->push_back(name() + " exit"); }

private:
    EventLog* log_;
};

class PointerScene : public ::testing::Test {
protected:
    PointerScene() {
        Log::SetConsole(false);
        Screen::SetSize(1280, 720);
        Screen::SetDpi(0);  // the tap slop by the screen's height
        input = engine.AddSystem<InputSystem>();
        events = engine.AddSystem<EventSystem>();
        GameObject* cam = world().CreateGameObject("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        worldCamera = cam->AddComponent<Camera>();
        cam->AddComponent<Physics2DRaycaster>();
        GameObject* uiCam = world().CreateGameObject("UI Camera");
        uiCam->transform()->SetLocalPosition({100, 0, -10});
        uiCamera = uiCam->AddComponent<Camera>();
        uiCamera->draws = "ui";
        uiCamera->depth = 1;
        uiCamera->clearColor = false;
        GameObject* canvasGo = world().CreateGameObject("Canvas", nullptr, true);
        canvas = canvasGo->AddComponent<Canvas>();
        canvas->set_worldCamera(uiCamera);
        canvasGo->AddComponent<GraphicRaycaster>();
    }

    World& world() { return engine.world(); }

    // The screen pixel over a world point seen by the world camera.
    static Vector2 ScreenOf(Vector2 world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }

    // A world object with a box collider of `size`, and an EventTrigger that logs every event.
    GameObject* WorldBox(const std::string& name, Vector3 pos, Vector2 size = {1, 1}, Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(pos);
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // A UI rectangle centred at the screen pixel `centre`, `size` pixels big.
    GameObject* UIRect(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent ? parent : canvas->transform(), true);
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->sizeDelta = size;
        rt->anchoredPosition = parent ? centre : centre - Vector2{640, 360};
        go->AddComponent<TestGraphic>();
        return go;
    }
    // Logs every pointer event that reaches `go` as "<name> <event>".
    EventTrigger* LogAll(GameObject* go) {
        auto* trigger = go->AddComponent<EventTrigger>();
        const std::pair<EventTriggerType, const char*> kinds[] = {
            {EventTriggerType::PointerEnter, "enter"},
            {EventTriggerType::PointerExit, "exit"},
            {EventTriggerType::PointerDown, "down"},
            {EventTriggerType::PointerUp, "up"},
            {EventTriggerType::PointerClick, "click"},
            {EventTriggerType::InitializePotentialDrag, "init drag"},
            {EventTriggerType::BeginDrag, "begin drag"},
            {EventTriggerType::Drag, "drag"},
            {EventTriggerType::EndDrag, "end drag"},
            {EventTriggerType::Drop, "drop"},
        };
        for (auto [type, what] : kinds)
            trigger->triggers.push_back({type, [this, go, what = std::string(what)](PointerEventData&) {
                                             log.push_back(go->name() + " " + what);
                                         }});
        return trigger;
    }

    // The name of the topmost object under a screen point, or "".
    std::string TopAt(Vector2 screen) {
        PointerEventData data;
        data.position = screen;
        std::vector<RaycastResult> hits = events->RaycastAll(data);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }

    void Tap(Vector2 screen, int pointer = -1) {
        input->PointerDown(pointer, screen);
        input->PointerUp(pointer, screen);
        engine.Step();
    }
    // Presses at the first point, moves through the others (one frame each) and lifts at the last.
    void DragAlong(const std::vector<Vector2>& path, int pointer = -1) {
        input->PointerDown(pointer, path.front());
        engine.Step();
        for (size_t i = 1; i < path.size(); ++i) {
            input->PointerMove(pointer, path[i]);
            engine.Step();
        }
        input->PointerUp(pointer, path.back());
        engine.Step();
    }

    HeadlessBackend* backend = new HeadlessBackend();
    Engine engine{std::unique_ptr<Backend>(backend)};
    InputSystem* input = nullptr;
    EventSystem* events = nullptr;
    Camera* worldCamera = nullptr;
    Camera* uiCamera = nullptr;
    Canvas* canvas = nullptr;
    EventLog log;
};

}  // namespace inputtest
