#pragma once
// SDL starts and stops its audio subsystem by a reference count, and keeps its
// open devices in one table, with no lock of their own. The sound device is
// opened on a thread of its own while the microphone works on the main one, so
// each holds this one lock while it starts, stops, opens or closes SDL audio.
#include <mutex>

namespace engine {

[[nodiscard]] std::unique_lock<std::mutex> LockSdlAudio();

}  // namespace engine
