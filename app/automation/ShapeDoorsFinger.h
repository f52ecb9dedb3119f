#pragma once
// The self-playing player's finger on chapter E's shape doors: it takes the
// first character still in its place, drags it as raw pointer input over a
// few frames to its own door (or, when asked, to a door of another shape)
// and lets go there. Done once the game has judged the drop: the character
// is back in its place, or its door has opened and closed behind it.
#include "app/automation/PlayStep.h"
#include "engine/core/Math.h"

namespace automation {

class ShapeDoorsFinger {
public:
    // Frames a drag takes from the character to the door.
    static constexpr int kDragFrames = 12;

    explicit ShapeDoorsFinger(bool toAWrongDoor) : wrong_(toAWrongDoor) {}

    // Called before every frame: the next pointer event, or Done.
    StepState Advance(Game::GameApp& app);

private:
    bool Choose(Game::GameApp& app);
    void DragStep(Game::GameApp& app);

    bool wrong_;
    bool chosen_ = false;
    bool released_ = false;
    int frame_ = 0;
    engine::Vector2 from_{};
    engine::Vector2 to_{};
};

}  // namespace automation
