#pragma once
// Recording from a microphone into a looping buffer, as the voice trigger
// reads it: the recording position says where the next sample will go, and
// samples are read back from any offset, wrapping round the buffer's end.
// One recording runs at a time. The device name "" is the default device (the
// first listed), so a recording started with "" answers to that name too.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MicrophoneBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Microphone : public EngineSystem {
public:
    // Takes the captured samples early in the frame, before anything measures them.
    static constexpr int kOrder = -900;

    explicit Microphone(std::unique_ptr<MicrophoneBackend> backend);
    ~Microphone() override;

    // The current engine's microphone, or null.
    static Microphone* current();

    std::vector<std::string> devices() const { return backend_->Devices(); }
    // Starts a fresh recording of `lengthSec` seconds at `frequency` Hz, mono.
    // False, with a warning, for an unknown device or one that cannot open.
    bool Start(const std::string& device, bool loop, int lengthSec, int frequency);
    void End(const std::string& device);
    bool IsRecording(const std::string& device) const;
    // Where the next sample goes, in samples from the buffer's start; 0 when
    // the device is not recording.
    int GetPosition(const std::string& device) const;
    // Copies `count` samples from `offsetSamples` on, wrapping round the end of
    // the buffer. False when nothing was ever recorded. The samples of the last
    // recording stay readable after it ends.
    bool GetData(float* out, size_t count, long long offsetSamples) const;
    int clipSamples() const { return int(buffer_.size()); }
    int frequency() const { return frequency_; }

    MicrophoneBackend& backend() { return *backend_; }
    void OnInput(Engine&) override;
    int order() const override { return kOrder; }

private:
    // The listed name that `device` stands for, or "" when there is none.
    std::string Resolve(const std::string& device) const;
    bool IsRecordingDevice(const std::string& device) const;
    void Write(const std::vector<float>& samples);

    std::unique_ptr<MicrophoneBackend> backend_;
    std::string recordingDevice_;
    bool recording_ = false;
    bool loop_ = false;
    int frequency_ = 0;
    std::vector<float> buffer_;
    size_t position_ = 0;
    std::vector<float> incoming_;
};

}  // namespace engine
