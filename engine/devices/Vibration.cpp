/*
 * Opens the first haptic device if asked, plays a fixed rumble on request and logs the time of
 * each request. Construction settles whether there is a motor, and no later call retries it.
 */
#include "engine/devices/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Vibration::Vibration(bool useHaptics) {
    if (useHaptics) OpenHaptic();
}

Vibration::~Vibration() {
    // The device closes before its subsystem shuts down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

Vibration* Vibration::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Vibration>() : nullptr;
}

void Vibration::OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Warning("Vibration: SDL haptics are not available ({})", SDL_GetError());
        return;
    }
    // Set apart from haptic_, so the destructor quits the subsystem even when no device opened.
    hapticSubsystem_ = true;
    if (SDL_NumHaptics() <= 0) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) == 0) return;
    Log::Warning("Vibration: cannot use the vibration motor ({})", SDL_GetError());
    if (haptic_) SDL_HapticClose(haptic_);
    haptic_ = nullptr;
}

void Vibration::Vibrate() {
    // Recorded before the motor is tried, so a request counts even without one.
    requests_.push_back(Time::time());
    if (haptic_ && SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds) != 0)
        Log::Warning("Vibration: the motor refused to run ({})", SDL_GetError());
}

}  // namespace engine
