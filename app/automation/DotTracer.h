#pragma once
// The self-playing player's finger on the drawing screen: it traces the
// outline the tracing engine shows, one stroke from dot 0 round to dot 0,
// one dot a frame, as raw pointer input; strokes again while the outline is
// not done; and is done when the screen has called back for the picture.
#include <string>

#include "app/automation/PlayStep.h"
#include "engine/core/Math.h"

namespace automation {

class DotTracer {
public:
    explicit DotTracer(std::string picture) : picture_(std::move(picture)) {}
    // Called before every frame: the next pointer event, or Done.
    StepState Advance(Game::GameApp& app);

private:
    void Lift(Game::GameApp& app);
    std::string picture_;
    int drawnBefore_ = -1;
    bool down_ = false;
    int outline_ = -1;
    int next_ = 0;
    engine::Vector2 at_{};
};

}  // namespace automation
