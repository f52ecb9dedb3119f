/*
 * Runs listening as a chain of sequences and then polls from the fixed step. MicrophoneInputStart
 * ends the previous run and starts IE_Start, which stores the settings and starts GetVioce, which
 * opens the recording and raises startLister. From then on FixedUpdate measures through
 * GetMaxVolume until Fire, MicrophoneInputEnd or an outside write lowers that flag; Release then
 * gives the device back once, guarded by recording_.
 */
#include "game/games/MicrophoneInput.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/audio/Microphone.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game {

STORY_REGISTER_COMPONENT(MicrophoneInput);

namespace {

// A threshold no window reaches: samples lie between -1 and 1.
constexpr float kNeverFires = std::numeric_limits<float>::infinity();

}  // namespace

void MicrophoneInput::MicrophoneInputStart(std::string deviceName, float limit, Callback callback) {
    // Ending first stops a start that is still waiting for its frame, and releases the old
    // recording while mDeviceName is still the old one; IE_Start overwrites it a frame later.
    MicrophoneInputEnd();
    StartSequence(IE_Start(std::move(deviceName), limit, std::move(callback)));
}

void MicrophoneInput::MicrophoneInputListen(std::string deviceName) {
    MicrophoneInputStart(std::move(deviceName), kNeverFires, {});
}

engine::Sequence MicrophoneInput::IE_Start(std::string deviceName, float limit, Callback callback) {
    co_await engine::Wait(0);
    limitVolum = limit;
    mDeviceName = std::move(deviceName);
    StartSequence(GetVioce());
    event_Invoke = std::move(callback);
}

engine::Sequence MicrophoneInput::GetVioce() {
    co_await engine::Wait(0);
    engine::Microphone* microphone = engine::Microphone::current();
    if (!microphone) {
        engine::Log::Warning("MicrophoneInput: the engine has no microphone; nothing is heard");
        co_return;
    }
    // The default device: the caller names the first listed, which is the same one.
    if (!microphone->Start("", true, lengthSec, frequency)) {
        engine::Log::Warning("MicrophoneInput: the recording could not start; nothing is heard");
        co_return;
    }
    recording_ = true;
    volume = 0;
    loudest = 0;
    heardSeconds = 0;
    startLister = true;
}

void MicrophoneInput::MicrophoneInputEnd() {
    StopAllSequences();
    startLister = false;
    Release();
}

void MicrophoneInput::Release() {
    if (!recording_) return;
    recording_ = false;
    if (engine::Microphone* microphone = engine::Microphone::current()) microphone->End(mDeviceName);
}

float MicrophoneInput::GetMaxVolume() {
    engine::Microphone* microphone = engine::Microphone::current();
    if (!microphone) return 0;
    // The window ends at the recording position: at 100 it starts at 69 and covers 69 to 100.
    // Below 31 the start would be negative, and the volume counts as 0.
    const int p = microphone->GetPosition(mDeviceName) - (VOLUME_DATA_LENGTH - 1);
    if (p < 0) return 0;
    if (!microphone->GetData(volumeData.data(), volumeData.size(), p)) return 0;
    std::sort(volumeData.begin(), volumeData.end());
    return volumeData.back();
}

void MicrophoneInput::FixedUpdate() {
    if (!startLister) {
        // Switched off from outside (a new scene): the device is not kept.
        Release();
        return;
    }
    volume = GetMaxVolume();
    loudest = std::max(loudest, volume);
    heardSeconds += engine::Time::fixedDeltaTime();
    if (volume >= limitVolum) Fire();
}

void MicrophoneInput::Fire() {
    startLister = false;
    Release();
    // The callback may start the trigger again, so it is taken out first.
    Callback callback = std::move(event_Invoke);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // armed() reads it.
    event_Invoke = nullptr;
    if (callback) callback(volume);
}

void MicrophoneInput::OnDestroy() { MicrophoneInputEnd(); }

}  // namespace Game
