/*
 * Captures through SDL's own sample queue: Open starts a device, Read drains what has queued
 * since, and Close ends it. Ready brings SDL audio up once and remembers the outcome, and the
 * destructor shuts it down only if that succeeded. The audio lock is not recursive, so Close and
 * Ready, which take it themselves, must be called before a method takes it.
 */
#include "engine/audio/SdlMicrophoneBackend.h"

#include "engine/audio/SdlAudioLock.h"
#include "engine/core/Log.h"

namespace engine {

SdlMicrophoneBackend::~SdlMicrophoneBackend() {
    Close();
    if (!ready_.value_or(false)) return;
    const auto hold = LockSdlAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMicrophoneBackend::Ready() const {
    if (ready_) return *ready_;
    const auto hold = LockSdlAudio();
    // A failure is remembered too, so later calls neither try again nor repeat the warning.
    ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!*ready_) Log::Warning("Microphone: SDL audio is not available ({})", SDL_GetError());
    return *ready_;
}

std::vector<std::string> SdlMicrophoneBackend::Devices() const {
    std::vector<std::string> names;
    if (!Ready()) return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}

bool SdlMicrophoneBackend::Open(const std::string& device, int frequency, std::string& error) {
    Close();
    if (!Ready()) {
        error = "SDL audio is not available";
        return false;
    }
    // The callback stays null, which makes SDL queue the captured samples for SDL_DequeueAudio.
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    // No changes allowed: SDL converts the device's own format to mono floats at our rate.
    SDL_AudioSpec have{};
    const auto hold = LockSdlAudio();
    device_ = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused; nothing is captured until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicrophoneBackend::Close() {
    if (device_ == 0) return;
    const auto hold = LockSdlAudio();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlMicrophoneBackend::Read(std::vector<float>& out) {
    if (device_ == 0) return;
    const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
    const size_t count = bytes / sizeof(float);
    if (count == 0) return;
    const size_t at = out.size();
    // Makes room after the samples already in out: 2048 queued bytes add 512 floats. The second
    // resize trims the tail if fewer bytes arrived.
    out.resize(at + count);
    const Uint32 got = SDL_DequeueAudio(device_, out.data() + at, Uint32(count * sizeof(float)));
    out.resize(at + got / sizeof(float));
}

}  // namespace engine
