#pragma once
// A navigation move (arrow keys, a gamepad stick): the raw axis values and the
// one direction they amount to.
#include "engine/core/Math.h"
#include "engine/input/BaseEventData.h"

namespace engine {

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector{};
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
