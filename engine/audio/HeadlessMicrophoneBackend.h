#pragma once
// A microphone for tests and the automation protocol. It delivers samples at
// the real rate on the engine's unscaled clock, as a device would: fed samples
// wait in a queue and are "heard" in order while a recording runs; when the
// queue is empty the room is silent. A recording that stops leaves the rest
// of the sound it was hearing unheard, as a child goes on blowing into a
// microphone nobody listens to: only sound fed while none runs waits for the next.
#include <deque>

#include "engine/audio/MicrophoneBackend.h"

namespace engine {

class HeadlessMicrophoneBackend : public MicrophoneBackend {
public:
    static constexpr const char* kDefaultDevice = "Headless Microphone";

    std::vector<std::string> Devices() const override { return devices_; }
    bool Open(const std::string& device, int frequency, std::string& error) override;
    void Close() override;
    void Read(std::vector<float>& out) override;

    // An empty list is a machine without a microphone.
    void SetDevices(std::vector<std::string> devices) { devices_ = std::move(devices); }
    void FeedSamples(const std::vector<float>& samples);
    // A sound whose samples swing between +level and -level for `seconds` (at
    // the rate of the running recording, 8000 Hz when none runs).
    void FeedLevel(float level, double seconds);
    size_t queuedSamples() const { return queue_.size(); }

private:
    std::vector<std::string> devices_{kDefaultDevice};
    std::deque<float> queue_;
    bool open_ = false;
    int frequency_ = 8000;
    double openedAt_ = 0;
    long long delivered_ = 0;
};

}  // namespace engine
