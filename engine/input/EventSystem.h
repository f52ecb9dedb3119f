#pragma once
// Turns pointer input into pointer events on objects. Each pointer (the mouse,
// each finger) is raycast through every active raycaster, UI first, and the
// topmost hit receives the events:
// - enter and exit follow the topmost hit (while dragging too); a finger
//   enters on its press and exits when it lifts;
// - down goes to the nearest handler from the hit object up its parents;
// - a click follows when the pointer is released over the object that took
//   the press and has not dragged beyond the tap slop: a child's finger
//   wobbles, so a press and release within the slop is a tap even when drag
//   events fired on the way, and a drag that went beyond it is never a tap;
// - a drag begins once the pointer has moved `pixelDragThreshold` pixels from
//   its press; drag and end drag go to the object that began it, drop to the
//   nearest drop handler under the release point.
// Runs in frame step 1, right after the input system has applied the frame's input.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class EventSystem : public EngineSystem {
public:
    static constexpr int kOrder = InputSystem::kOrder + 10;
    // Taps in quick succession on one object count up clickCount.
    static constexpr double kMultiClickSeconds = 0.3;
    // How far a tapping finger may drift: a few millimetres, or a share of
    // the screen's height when the display's density is unknown (20 pixels
    // at 720 lines).
    static constexpr float kTapSlopMillimetres = 3;
    static constexpr float kTapSlopScreenShare = 1.0f / 36;

    // The current engine's event system, or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    // The tap slop in screen pixels, from the display as it is now.
    static float TapSlopPixels();

    // Every hit under the data's position, topmost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    // Whether the pointer (the mouse by default) is over an object that a raycaster hits.
    bool IsPointerOverGameObject(int pointerId = InputEvent::kMousePointerId) const;
    // What the event system knows of a pointer: null for a finger that is not down.
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnInput(Engine& engine) override;
    int order() const override { return kOrder; }

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool beyondSlop = false;  // has left the tap slop since its press
    };
    // What the pointers may hit; gathered once for a frame's pointer moves, again after a press or a lift.
    struct Targets {
        std::vector<BaseRaycaster*> raycasters;
        UIRaycastTargets ui;
    };
    static Targets TargetsOf(World& world);

    // Sends the pointer events for one of the frame's pointer inputs.
    void ProcessPointerEvent(const InputEvent& e);
    void Press(PointerEventData& data);
    void Drag(Pointer& p);
    void Release(PointerEventData& data);
    void UpdateHover(PointerEventData& data, GameObject* newEnter);
    void ExitAll(PointerEventData& data);

    std::map<int, Pointer> pointers_;
    std::optional<Targets> frameTargets_;  // while the frame's pointer events are sent
    bool warnedNoInput_ = false;
};

}  // namespace engine
