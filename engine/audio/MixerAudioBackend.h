#pragma once
// Real playback through SDL_mixer: one decoded chunk per file path, kept for
// the run; each voice gets a mixer channel of its own, and more channels are
// allocated when all are busy. A channel stays ours until the audio system
// has seen its voice end, so a finished channel reused by a new sound is
// never mistaken for the old one.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `error`, when no sound device can be opened.
    // It may run on a thread of its own: the game goes on while drivers are probed.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool LoadClip(const std::string& path, std::string& error) override;
    bool Start(int serial, const std::string& path, bool loop, float volume, std::string& error) override;
    void SetVolume(int serial, float volume) override;
    void Stop(int serial) override;
    bool IsSounding(int serial) override;
    bool headless() const override { return false; }

private:
    MixerAudioBackend() = default;
    int FreeChannel();
    void Release(int serial);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> channelOwner_;  // serial holding each channel, 0 when free
    std::map<int, int> channelOf_;   // serial -> channel
};

}  // namespace engine
