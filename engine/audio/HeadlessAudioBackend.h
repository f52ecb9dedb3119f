#pragma once
// Plays nothing, but keeps each voice sounding for the real length of its
// clip (read from the Ogg file) on the engine's unscaled clock, so that "is it
// still playing" and "stop it" behave as on a device.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public AudioBackend {
public:
    bool LoadClip(const std::string& path, std::string& error) override;
    bool Start(int serial, const std::string& path, bool loop, float volume, std::string& error) override;
    void SetVolume(int serial, float volume) override;
    void Stop(int serial) override { voices_.erase(serial); }
    bool IsSounding(int serial) override;
    bool headless() const override { return true; }

    // The volume a voice would sound at now (0 when it is not sounding).
    float VolumeOf(int serial) const;

    // What a backend taking over from this one needs to carry on: the clips
    // loaded and the voices sounding now, at their current volume.
    struct SoundingVoice {
        int serial = 0;
        std::string path;
        bool loop = false;
        float volume = 1;
    };
    std::vector<std::string> LoadedClips() const;
    std::vector<SoundingVoice> SoundingVoices() const;

private:
    struct Voice {
        std::string path;
        double start = 0;
        double length = 0;
        bool loop = false;
        float volume = 1;
    };
    static bool Ended(const Voice& v);

    std::map<std::string, double> clipSeconds_;
    std::map<int, Voice> voices_;
};

}  // namespace engine
