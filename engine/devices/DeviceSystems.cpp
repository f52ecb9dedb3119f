/*
 * Registers the device systems with the engine, passing on whether the run is headless.
 */
#include "engine/devices/DeviceSystems.h"

#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/devices/Accelerometer.h"
#include "engine/devices/DeviceCamera.h"
#include "engine/devices/DeviceScreen.h"
#include "engine/devices/Permissions.h"
#include "engine/devices/Vibration.h"

namespace engine {

void AddDeviceSystems(Engine& engine, bool headless) {
    // This system and the next take the flag inverted, while the camera and microphone take
    // headless as it is.
    engine.AddSystem<Accelerometer>(!headless);
    engine.AddSystem<Vibration>(!headless);
    engine.AddSystem<DeviceCamera>(headless);
    engine.AddSystem<Permissions>();
    engine.AddSystem<DeviceScreen>();
    engine.AddSystem<Microphone>(MakeMicrophoneBackend(headless));
}

}  // namespace engine
