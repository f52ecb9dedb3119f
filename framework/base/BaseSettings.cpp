/*
 * Raises a too low game speed or frame rate to its minimum with a warning, and passes the
 * corrected speed on to the engine's time scale.
 */
#include "framework/base/BaseSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace framework {

void BaseSettings::set_gameSpeed(float speed) {
    if (speed < 0) engine::Log::Warning("Game speed {} is below 0; using 0.", speed);
    gameSpeed_ = std::max(0.0f, speed);
    engine::Time::set_timeScale(gameSpeed_);
}

void BaseSettings::set_frameRate(int fps) {
    if (fps < 1) engine::Log::Warning("Frame rate {} is below 1; using 1.", fps);
    frameRate_ = std::max(1, fps);
}

}  // namespace framework
