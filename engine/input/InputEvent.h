#pragma once
// One piece of raw input as a backend, a test or the automation protocol hands
// it in. Pointer id -1 is the mouse (its left button); 0 and up are fingers.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Acceleration };
    static constexpr int kMousePointerId = -1;

    Kind kind = Kind::PointerMove;
    int pointerId = kMousePointerId;
    Vector2 position{};  // pixels, (0,0) at the bottom left
    KeyCode key = KeyCode::None;
    Vector3 acceleration{};

    bool isPointer() const { return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp; }
};

}  // namespace engine
