#pragma once
// The voice trigger of chapter D's windmills: a one-shot loudness trigger on
// the engine's microphone. A caller starts it with a threshold and a
// callback; it records a looping 5 s clip at 8000 Hz, measures the newest 32
// samples at every fixed step and, when their largest value reaches the
// threshold, stops recording and calls back once with it. The microphone is
// held only while the trigger listens: it is let go when it fires, when the
// caller ends it, when a new scene switches listening off and when this goes.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace Game {

class MicrophoneInput : public engine::Component {
public:
    STORY_COMPONENT(MicrophoneInput)
    MicrophoneInput() = default;

    static constexpr int VOLUME_DATA_LENGTH = 32;
    static constexpr int frequency = 8000;
    static constexpr int lengthSec = 5;

    using Callback = std::function<void(float volume)>;

    // Arms the trigger: after a frame it takes the threshold and the
    // callback, and a frame later a fresh recording starts.
    void MicrophoneInputStart(std::string deviceName, float limit, Callback callback);
    // Records and measures as the trigger does, but never fires: `loudest`
    // then tells how loud the room is.
    void MicrophoneInputListen(std::string deviceName);
    // Stops listening and the recording without calling back.
    void MicrophoneInputEnd();

    // The largest signed sample of the newest window; 0 until a window is recorded.
    float GetMaxVolume();
    // The microphone is held by this trigger.
    bool recording() const { return recording_; }
    // Listening for a threshold (not only measuring the room).
    bool armed() const { return startLister && bool(event_Invoke); }

    float limitVolum = 0;
    // Listening is on; every scene entity turns it off when it is created.
    bool startLister = false;
    float volume = 0;
    // The loudest window since the recording started.
    float loudest = 0;
    // Fixed-step time measured since the recording started.
    float heardSeconds = 0;
    std::string mDeviceName;
    std::array<float, VOLUME_DATA_LENGTH> volumeData{};
    Callback event_Invoke;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Sequence IE_Start(std::string deviceName, float limit, Callback callback);
    engine::Sequence GetVioce();
    void Release();
    void Fire();

    bool recording_ = false;
};

}  // namespace Game
