#include "engine/audio/AudioBackend.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless) {
    if (headless) return std::make_unique<HeadlessAudioBackend>();
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(error)) return mixer;
    Log::Warning("Audio: no sound device ({}); sounds are timed but silent", error);
    return std::make_unique<HeadlessAudioBackend>();
}

}  // namespace engine
