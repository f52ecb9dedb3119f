#pragma once
// How one tween plays: its curve, repeats, delay, clock and the callbacks it
// fires. Set through the Tween handle right after the tween is started.
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // every other loop plays back from the end value to the start
    Incremental,  // every loop carries on from where the last one ended
};

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    int loops = 1;  // plays in all, the first one included; -1 plays forever
    LoopType loopType = LoopType::Restart;
    float delay = 0;  // seconds before the first loop starts
    bool ignoreTimeScale = false;
    bool paused = false;
    std::function<void()> onUpdate;        // after every frame that moved the target
    std::function<void()> onStepComplete;  // at the end of every loop
    std::function<void()> onComplete;      // once, after the last loop; never for endless loops
};

}  // namespace engine
