#include "engine/audio/SdlAudioLock.h"

namespace engine {

std::unique_lock<std::mutex> LockSdlAudio() {
    // One mutex for all callers, created on the first call.
    static std::mutex lock;
    return std::unique_lock<std::mutex>(lock);
}

}  // namespace engine
