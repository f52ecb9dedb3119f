#pragma once
// Audio capture through SDL: the device's samples queue up in SDL and are
// taken on the main thread once a frame, so no lock guards the recording.
#include <SDL.h>

#include "engine/audio/MicrophoneBackend.h"

namespace engine {

class SdlMicrophoneBackend : public MicrophoneBackend {
public:
    SdlMicrophoneBackend();
    ~SdlMicrophoneBackend() override;
    SdlMicrophoneBackend(const SdlMicrophoneBackend&) = delete;
    SdlMicrophoneBackend& operator=(const SdlMicrophoneBackend&) = delete;

    std::vector<std::string> Devices() const override;
    bool Open(const std::string& device, int frequency, std::string& error) override;
    void Close() override;
    void Read(std::vector<float>& out) override;

private:
    bool ready_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
