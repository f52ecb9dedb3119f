#pragma once
// What the audio system needs from the machine: load a clip by file path
// (kept for later plays), start it as a numbered voice, change a voice's
// volume, stop it, and tell whether it still sounds. Fades, groups and the
// sound log live above this, the same for every backend.
#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads `path` once and keeps it; false with the reason in `error`.
    virtual bool LoadClip(const std::string& path, std::string& error) = 0;
    // Starts the loaded clip `path` as voice `serial`; false with the reason in `error`.
    virtual bool Start(int serial, const std::string& path, bool loop, float volume, std::string& error) = 0;
    virtual void SetVolume(int serial, float volume) = 0;
    virtual void Stop(int serial) = 0;
    // False once the voice has ended or was stopped; the backend then forgets it.
    virtual bool IsSounding(int serial) = 0;
    virtual bool headless() const = 0;
};

// The headless backend when asked; otherwise the SDL_mixer backend, opened
// while the game starts, with the headless one standing in until it is open
// and for good when no sound device can be (a warning says so).
std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless);

}  // namespace engine
