#pragma once
// Audio capture through SDL: the device's samples queue up in SDL and are
// taken on the main thread once a frame, so no lock guards the recording.
// SDL audio is started on the first look at the devices rather than when the
// game starts: probing the drivers takes a long moment, and most of the game
// never listens.
#include <SDL.h>

#include <optional>

#include "engine/audio/MicrophoneBackend.h"

namespace engine {

class SdlMicrophoneBackend : public MicrophoneBackend {
public:
    SdlMicrophoneBackend() = default;
    ~SdlMicrophoneBackend() override;
    SdlMicrophoneBackend(const SdlMicrophoneBackend&) = delete;
    SdlMicrophoneBackend& operator=(const SdlMicrophoneBackend&) = delete;

    std::vector<std::string> Devices() const override;
    bool Open(const std::string& device, int frequency, std::string& error) override;
    void Close() override;
    void Read(std::vector<float>& out) override;

private:
    // Starts SDL audio on the first call; whether it is up.
    bool Ready() const;

    mutable std::optional<bool> ready_;  // empty until the first use tried
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
