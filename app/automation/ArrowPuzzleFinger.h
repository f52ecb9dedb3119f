#pragma once
// The self-playing player's finger on chapter B's arrow puzzle: once a fresh
// puzzle takes input it plans a program for the map shown
// (ArrowPuzzleQueries::Solve), drags each arrow from its button onto the next
// free slot of the strip as raw pointer input, a few frames a drag, then taps
// start. Done once start is tapped.
#include <vector>

#include "app/automation/PlayStep.h"
#include "engine/core/Math.h"

namespace automation {

class ArrowPuzzleFinger {
public:
    // Frames a drag takes from the button to the strip.
    static constexpr int kDragFrames = 8;

    // Called before every frame: the next pointer event, or Done.
    StepState Advance(Game::GameApp& app);

private:
    bool Plan(Game::GameApp& app);
    // The finger's next event for the drag of move `move_` at frame `frame_`.
    void DragStep(Game::GameApp& app);
    void TapStart(Game::GameApp& app);

    std::vector<int> program_;
    bool planned_ = false;
    size_t move_ = 0;
    int frame_ = 0;
    bool startDown_ = false;
    engine::Vector2 from_{};
    engine::Vector2 to_{};
};

}  // namespace automation
