#pragma once
// The device's motion sensor, reported through the polled input (Input::
// acceleration, in g, device axes). Where SDL finds an accelerometer its
// readings are passed on every frame. A shake can be made without one: the S
// key on the desktop, or Shake() from a test or the automation protocol,
// plays a short burst of strokes over the resting reading (see ShakeBurst).
#include <SDL.h>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Accelerometer : public EngineSystem {
public:
    static constexpr KeyCode kShakeKey = KeyCode::S;
    // Right after the input system has applied the frame's events.
    static constexpr int kOrder = -950;

    explicit Accelerometer(bool useSensor);
    ~Accelerometer() override;
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    static Accelerometer* current();

    // Starts a shake burst from the next frame on (again from the start when one runs).
    void Shake();
    bool shaking() const { return burstPending_ || burstStart_ >= 0; }
    bool hasSensor() const { return sensor_ != nullptr; }
    // The reading this system reported last.
    Vector3 acceleration() const { return reported_; }

    void OnInput(Engine&) override;
    int order() const override { return kOrder; }

private:
    void OpenSensor();
    Vector3 SensorReading() const;
    Vector3 CurrentInputReading() const;
    void Report(Vector3 reading);

    SDL_Sensor* sensor_ = nullptr;
    bool sensorSubsystem_ = false;
    bool burstPending_ = false;
    double burstStart_ = -1;
    Vector3 rest_{};
    Vector3 reported_{};
};

}  // namespace engine
