#include "engine/devices/ShakeBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Vector3 ShakeBurst::Offset(double t) {
    if (t < 0 || t >= kSeconds) return {};
    // The hand first pulls the device down, so even a frame as long as the
    // whole burst sees the jump back up to rest.
    const double swing = -std::cos(2 * std::numbers::pi * kStrokesPerSecond * t);
    // Clipping a steep sine gives the flat tops and quick reversals of a hand's strokes.
    const float stroke = float(std::clamp(3.0 * swing, -1.0, 1.0));
    return {0.15f * stroke, kPeak * stroke, 0.1f * stroke};
}

}  // namespace engine
