#pragma once
// Plays nothing, but keeps each voice sounding for the real length of its
// clip (read from the Ogg file) on the engine's unscaled clock, so that "is it
// still playing" and "stop it" behave as on a device.
#include <map>
#include <string>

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

private:
    struct Voice {
        double start = 0;
        double length = 0;
        bool loop = false;
        float volume = 1;
    };

    std::map<std::string, double> clipSeconds_;
    std::map<int, Voice> voices_;
};

}  // namespace engine
