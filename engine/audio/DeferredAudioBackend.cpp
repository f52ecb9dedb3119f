#include "engine/audio/DeferredAudioBackend.h"

#include <chrono>

#include "engine/core/Log.h"

namespace engine {

// The async policy matters: a deferred future never reports ready from wait_for, so Settled would
// never see the opening finish.
DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
          Opened opened;
          opened.backend = open(opened.error);
          return opened;
      })) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    if (opening_.valid()) opening_.wait();
}

bool DeferredAudioBackend::Settled() {
    if (!opening_.valid()) return true;
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // Taking the result leaves the future invalid, which is how later calls know the matter is
    // settled; the handover or the warning thus happens once.
    Opened opened = opening_.get();
    if (opened.backend)
        TakeOver(std::move(opened.backend));
    else
        Log::Warning("Audio: no sound device ({}); sounds are timed but silent", opened.error);
    return true;
}

void DeferredAudioBackend::TakeOver(std::unique_ptr<AudioBackend> real) {
    std::string error;
    for (const std::string& path : standIn_.LoadedClips())
        if (!real->LoadClip(path, error)) Log::Warning("Audio: cannot load '{}': {}", path, error);
    // Voices follow the clips because starting one needs its clip loaded. They keep their serials,
    // so ids already handed out still work.
    for (const auto& voice : standIn_.SoundingVoices())
        if (!real->Start(voice.serial, voice.path, voice.loop, voice.volume, error))
            Log::Warning("Audio: cannot play '{}': {}", voice.path, error);
    real_ = std::move(real);
}

AudioBackend& DeferredAudioBackend::Answering() {
    Settled();
    return real_ ? *real_ : standIn_;
}

bool DeferredAudioBackend::LoadClip(const std::string& path, std::string& error) {
    return Answering().LoadClip(path, error);
}

bool DeferredAudioBackend::Start(int serial, const std::string& path, bool loop, float volume, std::string& error) {
    return Answering().Start(serial, path, loop, volume, error);
}

void DeferredAudioBackend::SetVolume(int serial, float volume) { Answering().SetVolume(serial, volume); }

void DeferredAudioBackend::Stop(int serial) { Answering().Stop(serial); }

bool DeferredAudioBackend::IsSounding(int serial) { return Answering().IsSounding(serial); }

}  // namespace engine
