#pragma once
// What the accelerometer reads while a hand shakes the device: a few hard
// strokes up and down, about four a second, for 0.6 s. The strokes saturate
// at ±1.5 g and reverse sharply at their ends, as a real shake does, so a
// check of the change between two frames sees jumps well above 1 g at any
// frame rate from 10 to 60 frames a second.
#include "engine/core/Math.h"

namespace engine {

struct ShakeBurst {
    static constexpr double kSeconds = 0.6;
    static constexpr double kStrokesPerSecond = 4.0;
    static constexpr float kPeak = 1.5f;  // in g

    // The reading added to the device's resting one, `t` seconds into the burst.
    static Vector3 Offset(double t);
};

}  // namespace engine
