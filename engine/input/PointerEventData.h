#pragma once
// Everything the event system knows about one pointer (the mouse or a finger)
// at the moment it sends an event: where it is and was pressed, what it hit
// then and now, and which objects it pressed, drags and hovers.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class Camera;

class PointerEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // -1 the mouse, 0 and up the fingers
    InputButton button = InputButton::Left;
    Vector2 position{};       // pixels, (0,0) at the bottom left
    Vector2 delta{};          // since the previous event of this pointer
    Vector2 pressPosition{};  // where it went down

    RaycastResult pointerCurrentRaycast;  // the topmost hit at `position`
    RaycastResult pointerPressRaycast;    // the topmost hit where it went down

    WeakRef<GameObject> pointerEnter;     // the object it is over, as last entered
    WeakRef<GameObject> pointerPress;     // the object that took the press (down or click handler)
    WeakRef<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    WeakRef<GameObject> lastPress;        // the previous pointerPress (double taps)
    WeakRef<GameObject> pointerDrag;      // the object that drags (or would once it moves)
    std::vector<WeakRef<GameObject>> hovered;  // the entered objects, the hit one and its parents

    bool eligibleForClick = false;  // pressed, not dragged beyond the tap slop
    bool dragging = false;
    bool useDragThreshold = true;   // a handler may clear it in OnInitializePotentialDrag
    int clickCount = 0;             // taps in quick succession on the same object
    double clickTime = 0;           // unscaled time of the last press

    // The camera of the raycaster that found the press hit (the UI camera for UI).
    Camera* pressEventCamera() const;
    // The camera of the raycaster that found the current hit.
    Camera* enterEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
