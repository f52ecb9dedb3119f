#pragma once
// Where an object appears on the screen, in pixels with (0,0) at the bottom
// left (as pointer input is given): for a UI object the middle of its
// rectangle through its canvas's view; for a world object the middle of what
// it draws (its position when it draws nothing) through the camera that
// hit-tests the world (the main camera when no raycaster has one).
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace automation {

// None when no camera shows the world.
std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object);
// The screen rectangle an object covers: a UI object's rectangle, a world
// object's drawn bounds; none for a world object that draws nothing.
std::optional<engine::Rect> ScreenRectOf(const engine::GameObject& object);

}  // namespace automation
