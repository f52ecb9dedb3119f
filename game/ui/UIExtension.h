#pragma once
// Small helpers for whole screens: timed fades, and where a point of the
// story scene lies on the screens drawn over it.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class CanvasGroup;
}

namespace Game {

class UIExtension {
public:
    // Blends the group's alpha from where it is to `alpha` in a straight line
    // over `duration` seconds of game time, a step at the end of every frame,
    // and lands on `alpha` exactly. Ends early if the group goes away.
    static engine::Sequence FadeToAlpha(engine::CanvasGroup* group, float alpha, float duration);
    // The UI world point drawn over the scene's world point (x, y): through the
    // scene camera to the screen, then back through the UI camera. Nothing
    // without both cameras.
    static std::optional<engine::Vector3> SceneToUIPoint(engine::Vector2 scenePoint);
};

}  // namespace Game
