#pragma once
// Polled input in the game's vocabulary, read from the current engine's input
// system. Positions are pixels with (0,0) at the bottom left. "Down" and "Up"
// hold for the whole frame in which the press or release was applied.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    // The index-th finger of this frame; an empty touch (with a warning) out of range.
    static Touch GetTouch(int index);
    // Button 0 is the left button (and, on a phone, the first finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // In g; set by the sensor or the automation protocol through InputSystem.
    static Vector3 acceleration();
    static bool multiTouchEnabled();
    static void set_multiTouchEnabled(bool on);
    static bool simulateMouseWithTouches();
    static void set_simulateMouseWithTouches(bool on);
};

}  // namespace engine
