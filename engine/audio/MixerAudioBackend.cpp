/*
 * Plays clips on SDL_mixer channels and keeps two tables in step: channelOf_ leads from a serial
 * to its channel, channelOwner_ from the channel back to the serial, with 0 for free. LoadClip
 * must have put a path's chunk in chunks_ before Start can play it. A finished voice holds its
 * channel until IsSounding notices the end or Stop is called; both give it back through Release.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SdlAudioLock.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;

// Clamps to 0..1, then scales to the mixer's 0..128: 0.5 gives 64 and 1.7 gives 128.
int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    const auto hold = LockSdlAudio();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Sized by the number of channels the mixer granted, which may be fewer than asked for.
    backend->channelOwner_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback halts first, since a sounding channel still reads the chunk that is freed next.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    const auto hold = LockSdlAudio();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::LoadClip(const std::string& path, std::string& error) {
    if (chunks_.contains(path)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    chunks_[path] = chunk;
    return true;
}

int MixerAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == 0 && !Mix_Playing(int(ch))) return int(ch);
    const size_t first = channelOwner_.size();
    // Doubles the channels when none is free: 16 become 32, and 16, the first new one, is
    // returned. If the count did not grow, the answer is -1.
    channelOwner_.resize(size_t(Mix_AllocateChannels(int(first * 2))), 0);
    return channelOwner_.size() > first ? int(first) : -1;
}

bool MixerAudioBackend::Start(int serial, const std::string& path, bool loop, float volume, std::string& error) {
    const auto chunk = chunks_.find(path);
    if (chunk == chunks_.end()) {
        error = "the clip was not loaded";
        return false;
    }
    const int ch = FreeChannel();
    if (ch < 0) {
        error = "no mixer channel could be allocated";
        return false;
    }
    // Set before playing, so the sound does not begin at the volume left by the channel's last
    // voice.
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, chunk->second, loop ? -1 : 0) < 0) {
        error = Mix_GetError();
        return false;
    }
    // Recorded only once playback has begun, so a failed Start leaves the channel free.
    channelOwner_[size_t(ch)] = serial;
    channelOf_[serial] = ch;
    return true;
}

void MixerAudioBackend::SetVolume(int serial, float volume) {
    if (const auto it = channelOf_.find(serial); it != channelOf_.end()) Mix_Volume(it->second, MixerVolume(volume));
}

void MixerAudioBackend::Stop(int serial) {
    if (const auto it = channelOf_.find(serial); it != channelOf_.end()) Mix_HaltChannel(it->second);
    Release(serial);
}

bool MixerAudioBackend::IsSounding(int serial) {
    const auto it = channelOf_.find(serial);
    if (it == channelOf_.end()) return false;
    if (Mix_Playing(it->second)) return true;
    Release(serial);
    return false;
}

void MixerAudioBackend::Release(int serial) {
    const auto it = channelOf_.find(serial);
    if (it == channelOf_.end()) return;
    channelOwner_[size_t(it->second)] = 0;
    channelOf_.erase(it);
}

}  // namespace engine
