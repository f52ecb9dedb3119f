#pragma once
// The device's vibration motor through SDL haptics where one exists; nothing
// on a machine without. Every request is recorded (game time) so tests and
// the automation protocol can see that the game asked for it.
#include <SDL.h>

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Vibration : public EngineSystem {
public:
    static constexpr float kStrength = 0.8f;
    static constexpr Uint32 kMilliseconds = 400;

    explicit Vibration(bool useHaptics);
    ~Vibration() override;
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    static Vibration* current();

    void Vibrate();
    bool hasMotor() const { return haptic_ != nullptr; }
    const std::vector<double>& requests() const { return requests_; }

private:
    void OpenHaptic();

    SDL_Haptic* haptic_ = nullptr;
    bool hapticSubsystem_ = false;
    std::vector<double> requests_;
};

}  // namespace engine
