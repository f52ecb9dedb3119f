/*
 * Records a microphone into a buffer of fixed length. Start opens the device and sizes the buffer,
 * OnInput pulls new samples from the backend, and Write stores them, wrapping round or ending the
 * recording when the buffer is full. The buffer outlives the recording, so GetData still works
 * after End, until the next Start replaces it.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Microphone::Microphone(std::unique_ptr<MicrophoneBackend> backend) : backend_(std::move(backend)) {}

Microphone::~Microphone() {
    if (recording_) backend_->Close();
}

Microphone* Microphone::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Microphone>() : nullptr;
}

std::string Microphone::Resolve(const std::string& device) const {
    const auto listed = backend_->Devices();
    // An empty name picks the first device listed; an empty result means there is no match.
    if (device.empty()) return listed.empty() ? "" : listed.front();
    return std::find(listed.begin(), listed.end(), device) != listed.end() ? device : "";
}

bool Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    // Refusing these values also keeps the buffer from being empty while recording, which Write
    // relies on when it indexes before checking the position.
    if (lengthSec <= 0 || frequency <= 0) {
        Log::Warning("Microphone: cannot record {} s at {} Hz", lengthSec, frequency);
        return false;
    }
    const std::string name = Resolve(device);
    if (name.empty()) {
        Log::Warning("Microphone: no device {}", device.empty() ? std::string("is listed") : "named '" + device + "'");
        return false;
    }
    // The old recording is closed only once the arguments and device have passed, so a rejected
    // call leaves it running. If Open then fails, nothing is recording.
    if (recording_) backend_->Close();
    recording_ = false;
    std::string error;
    if (!backend_->Open(name, frequency, error)) {
        Log::Warning("Microphone: cannot open '{}': {}", name, error);
        return false;
    }
    recordingDevice_ = name;
    recording_ = true;
    loop_ = loop;
    frequency_ = frequency;
    buffer_.assign(size_t(lengthSec) * size_t(frequency), 0.0f);
    position_ = 0;
    return true;
}

bool Microphone::IsRecordingDevice(const std::string& device) const {
    return recording_ && Resolve(device) == recordingDevice_;
}

void Microphone::End(const std::string& device) {
    if (!IsRecordingDevice(device)) return;
    backend_->Close();
    recording_ = false;
}

bool Microphone::IsRecording(const std::string& device) const { return IsRecordingDevice(device); }

int Microphone::GetPosition(const std::string& device) const {
    return IsRecordingDevice(device) ? int(position_) : 0;
}

bool Microphone::GetData(float* out, size_t count, long long offsetSamples) const {
    if (buffer_.empty()) return false;
    const auto length = (long long)buffer_.size();
    // Offsets wrap both ways: with 8000 samples, 8001 reads from 1, and -1 stays -1 after the
    // remainder and becomes 7999. A count beyond the length repeats the buffer.
    long long at = offsetSamples % length;
    if (at < 0) at += length;
    for (size_t i = 0; i < count; ++i) {
        out[i] = buffer_[size_t(at)];
        if (++at == length) at = 0;
    }
    return true;
}

void Microphone::Write(const std::vector<float>& samples) {
    for (float s : samples) {
        buffer_[position_] = s;
        if (++position_ < buffer_.size()) continue;
        // A looping recording goes on from here over its oldest samples.
        position_ = 0;
        if (!loop_) {
            // A recording that does not loop ends when its buffer is full.
            End(recordingDevice_);
            return;
        }
    }
}

void Microphone::OnInput(Engine&) {
    if (!recording_) return;
    // Read appends to the vector, so samples left from the last call would be written twice.
    incoming_.clear();
    backend_->Read(incoming_);
    Write(incoming_);
}

}  // namespace engine
