#pragma once
// Opening a sound device probes the machine's drivers for a tenth of a second
// or more, too long to hold up the game's first frame. This backend opens the
// real one on a thread of its own and, until it is open, answers the game with
// a headless stand-in that keeps every voice's time. Once the opening is done
// (looked at on each call, never waited for), the clips are loaded into the
// real backend and the voices still sounding start there at their current
// volume; from then on it answers. When no device could be opened, a warning
// says so and the stand-in goes on for good, so no sound's timing jumps.
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

class DeferredAudioBackend : public AudioBackend {
public:
    // Runs on the opening thread: the real backend, or null with the reason in `error`.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;

    explicit DeferredAudioBackend(Opener open);
    // Waits for the opening first: its thread never outlives the backend.
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    bool LoadClip(const std::string& path, std::string& error) override;
    bool Start(int serial, const std::string& path, bool loop, float volume, std::string& error) override;
    void SetVolume(int serial, float volume) override;
    void Stop(int serial) override;
    bool IsSounding(int serial) override;
    bool headless() const override { return !real_; }

    // True once the opening has finished and its outcome is taken (the real
    // backend answering, or the stand-in for good); takes it if it is ready,
    // never waits.
    bool Settled();

private:
    struct Opened {
        std::unique_ptr<AudioBackend> backend;
        std::string error;
    };

    // The backend that answers now, after taking the opening if it has finished.
    AudioBackend& Answering();
    void TakeOver(std::unique_ptr<AudioBackend> real);

    HeadlessAudioBackend standIn_;
    std::unique_ptr<AudioBackend> real_;
    std::future<Opened> opening_;
};

}  // namespace engine
