/*
 * Once a frame OnInput adds a shake offset to a base reading and writes the sum into the input
 * state. The base is the live sensor where one was opened, otherwise the reading that stood there
 * when the burst began. Shake only sets a flag, so the burst clock starts in the next OnInput.
 * With neither a sensor nor a burst nothing is reported, and the reading the input state already
 * holds is left alone.
 */
#include "engine/devices/Accelerometer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/devices/ShakeBurst.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

Accelerometer::Accelerometer(bool useSensor) {
    if (useSensor) OpenSensor();
}

Accelerometer::~Accelerometer() {
    // The sensor has to be closed before its subsystem is shut down.
    if (sensor_) SDL_SensorClose(sensor_);
    if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Accelerometer* Accelerometer::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Accelerometer>() : nullptr;
}

void Accelerometer::OpenSensor() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::Warning("Accelerometer: SDL sensors are not available ({})", SDL_GetError());
        return;
    }
    // Kept apart from sensor_ so the destructor balances the init even when no accelerometer was
    // opened.
    sensorSubsystem_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) return;
        Log::Warning("Accelerometer: cannot open sensor {} ({})", i, SDL_GetError());
    }
    Log::Info("Accelerometer: no sensor; press {} to shake", KeyCodeName(kShakeKey));
}

Vector3 Accelerometer::SensorReading() const {
    SDL_SensorUpdate();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return reported_;
    // SDL reports m/s² pointing away from gravity; the game reads g pointing with it.
    return Vector3(data[0], data[1], data[2]) * (-1.0f / SDL_STANDARD_GRAVITY);
}

Vector3 Accelerometer::CurrentInputReading() const {
    const InputSystem* input = InputSystem::current();
    return input ? input->state().acceleration() : reported_;
}

void Accelerometer::Shake() { burstPending_ = true; }

void Accelerometer::Report(Vector3 reading) {
    reported_ = reading;
    if (InputSystem* input = InputSystem::current())
        input->state().Apply({.kind = InputEvent::Kind::Acceleration, .acceleration = reading});
}

void Accelerometer::OnInput(Engine&) {
    if (InputSystem::current() && Input::GetKeyDown(kShakeKey)) Shake();
    const double now = Time::unscaledTime();
    if (burstPending_) {
        // A burst restarted while one runs keeps the resting reading from before it.
        if (burstStart_ < 0) rest_ = CurrentInputReading();
        burstStart_ = now;
        burstPending_ = false;
    }
    const Vector3 base = sensor_ ? SensorReading() : rest_;
    if (burstStart_ >= 0) {
        const double t = now - burstStart_;
        // From kSeconds on the offset is zero, so this last report puts the base reading back.
        // Without it a device with no sensor would stay at its last stroke.
        if (t >= ShakeBurst::kSeconds) burstStart_ = -1;
        Report(base + ShakeBurst::Offset(t));
    } else if (sensor_) {
        Report(base);
    }
}

}  // namespace engine
