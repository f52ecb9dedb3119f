/*
 * Chooses the capture source from one flag and hands it over, owned by the caller, behind the
 * common MicrophoneBackend interface.
 */
#include "engine/audio/MicrophoneBackend.h"

#include "engine/audio/HeadlessMicrophoneBackend.h"
#include "engine/audio/SdlMicrophoneBackend.h"

namespace engine {

std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(bool headless) {
    if (headless) return std::make_unique<HeadlessMicrophoneBackend>();
    return std::make_unique<SdlMicrophoneBackend>();
}

}  // namespace engine
