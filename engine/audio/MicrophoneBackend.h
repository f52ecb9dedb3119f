#pragma once
// Where recorded samples come from: SDL audio capture on a machine, the test
// or the automation protocol in headless runs. Samples are mono floats at the
// rate asked for in Open.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;
    virtual std::vector<std::string> Devices() const = 0;
    // Starts capturing from `device` (a listed name); false with the reason in `error`.
    virtual bool Open(const std::string& device, int frequency, std::string& error) = 0;
    virtual void Close() = 0;
    // Appends the samples captured since the last call.
    virtual void Read(std::vector<float>& out) = 0;
};

// SDL capture, or the headless source when asked.
std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(bool headless);

}  // namespace engine
