#include "engine/audio/AudioBackend.h"

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless) {
    if (headless) return std::make_unique<HeadlessAudioBackend>();
    return std::make_unique<DeferredAudioBackend>(
        [](std::string& error) -> std::unique_ptr<AudioBackend> { return MixerAudioBackend::Open(error); });
}

}  // namespace engine
