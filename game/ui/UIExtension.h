#pragma once
// Small timed helpers for whole screens.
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
};

}  // namespace Game
