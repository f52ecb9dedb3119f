#pragma once
// Adds the device services to an engine: accelerometer, vibration, cameras,
// permissions, screen requests and the microphone. Headless runs get the
// recording and test-fed versions and touch no hardware.
namespace engine {

class Engine;

void AddDeviceSystems(Engine& engine, bool headless);

}  // namespace engine
