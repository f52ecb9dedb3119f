#pragma once
// One finger on the screen as the polled input reports it for this frame.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};       // pixels, (0,0) at the bottom left
    Vector2 deltaPosition{};  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
