/*
 * Turns a screen aspect, given or current, into a camera size.
 */
#include "game/core/FittedCameraSize.h"

#include "engine/render/Screen.h"

namespace Game {

float FittedCameraSize(float screenAspect) {
    constexpr float kLargest = 7.5f;
    constexpr float kSmallestFitted = 5.5f;
    // Width over aspect is the visible height, and the size is half of it: 16:9 gives about 6.17,
    // 4:3 is capped at 7.5, 2:1 falls to 5.
    float size = kDesignVisibleWidth / screenAspect * 0.5f;
    if (size > kLargest) return kLargest;
    if (size < kSmallestFitted) return kDesignCameraSize;
    return size;
}

float FittedCameraSize() { return FittedCameraSize(engine::Screen::aspect()); }

}  // namespace Game
