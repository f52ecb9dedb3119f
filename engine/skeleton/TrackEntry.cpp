/*
 * Maps track time into the animation: with duration 2, time 5 gives 1 when looping, otherwise 2.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    const double duration = animation_->duration;
    const double t = std::max(0.0, trackTime);
    // Also keeps fmod from dividing by zero.
    if (duration <= 0) return 0;
    return float(loop ? std::fmod(t, duration) : std::min(t, duration));
}

}  // namespace engine
