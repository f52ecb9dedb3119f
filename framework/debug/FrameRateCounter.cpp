/*
 * Averages over whole windows: 30 frames in 0.5 seconds give 60, then both sums restart.
 */
#include "framework/debug/FrameRateCounter.h"

namespace framework {

void FrameRateCounter::AddFrame(float unscaledDeltaTime) {
    ++frames_;
    seconds_ += unscaledDeltaTime;
    if (seconds_ < kWindowSeconds) return;
    frameRate_ = frames_ / seconds_;
    frames_ = 0;
    seconds_ = 0;
}

}  // namespace framework
