// The voice trigger on a headless engine of its own: what it hears is what
// the test feeds the microphone, so the loudness of every window is known.
#include "game/games/MicrophoneInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/HeadlessMicrophoneBackend.h"
#include "engine/audio/Microphone.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace microphone_input_test {
namespace {

using Game::MicrophoneInput;

// Feeds a hand-driven microphone and checks when the voice trigger fires, what value it reports
// and when it lets the device go. Samples pass from the backend through the microphone system to
// the trigger, whose callback appends to a list the tests read. Time moves only when a test steps
// the engine, so the tests arm, step two frames, feed samples and then step through about the time
// those samples last.
constexpr float kThreshold = 0.3f;

class MicrophoneInputTest : public testing::Test {
protected:
    MicrophoneInputTest() : engine_(std::make_unique<engine::HeadlessBackend>(1.0 / 60)) {
        engine::Log::SetConsole(false);
        auto backend = std::make_unique<engine::HeadlessMicrophoneBackend>();
        // The pointer has to be taken before the move below, which leaves backend empty and gives
        // the object to the microphone system.
        source_ = backend.get();
        microphone_ = engine_.AddSystem<engine::Microphone>(std::move(backend));
        entry_ = engine_.world().CreateGameObject("entry");
        input_ = entry_->AddComponent<MicrophoneInput>();
        engine_.Step();
    }

    void Arm() {
        input_->MicrophoneInputStart(source_->Devices().front(), kThreshold, [this](float v) { heard.push_back(v); });
    }
    // Two frames: one to take the threshold, one to start the recording.
    void ArmAndWait() {
        Arm();
        engine_.StepFrames(2);
        ASSERT_TRUE(input_->startLister);
    }
    // `seconds` of one sample value.
    void Feed(float value, double seconds) { source_->FeedSamples(std::vector<float>(size_t(seconds * 8000), value)); }

    engine::Engine engine_;
    // These pointers only borrow: the backend was moved into the microphone system, and the others
    // come from calls on engine_, so nothing here deletes them.
    engine::HeadlessMicrophoneBackend* source_ = nullptr;
    engine::Microphone* microphone_ = nullptr;
    engine::GameObject* entry_ = nullptr;
    MicrophoneInput* input_ = nullptr;
    // Gains one entry per call of the trigger's callback, so its size is the number of firings.
    std::vector<float> heard;
};

TEST_F(MicrophoneInputTest, TheDeviceIsHeldOnlyFromTheSecondFrameUntilTheTriggerFires) {
    EXPECT_FALSE(microphone_->IsRecording(""));
    Arm();
    engine_.Step();
    EXPECT_FALSE(microphone_->IsRecording("")) << "the first frame only takes the threshold";
    engine_.Step();
    EXPECT_TRUE(microphone_->IsRecording(""));
    EXPECT_EQ(microphone_->clipSamples(), MicrophoneInput::lengthSec * MicrophoneInput::frequency);
    engine_.StepSeconds(6);
    EXPECT_TRUE(microphone_->IsRecording("")) << "a quiet room loops the clip without end";
    EXPECT_TRUE(heard.empty());
    // Feed counts 8000 samples to the second, so this is 1600 samples of 0.5, above the threshold
    // of 0.3.
    Feed(0.5f, 0.2);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(microphone_->IsRecording("")) << "let go when it fires";
    EXPECT_FALSE(input_->startLister);
}

TEST_F(MicrophoneInputTest, ItFiresOnceOnTheFirstWindowWhoseLargestSampleReachesTheThreshold) {
    ArmAndWait();
    Feed(0.2f, 0.3);
    Feed(0.3f, 0.3);
    Feed(0.9f, 0.5);
    // The first two feeds last 0.6 seconds together. The 0.3 equals the threshold, so reaching it
    // is enough; the 0.9 is there to show up in heard if the trigger went on listening.
    engine_.StepSeconds(0.6);
    ASSERT_EQ(heard.size(), 1u) << "once per start";
    EXPECT_FLOAT_EQ(heard[0], 0.3f) << "the window that reached it, not a louder one later";
    engine_.StepSeconds(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(MicrophoneInputTest, TheLargestSignedSampleCountsSoALoudNegativePeakAloneDoesNotFire) {
    struct Case {
        float below, peak;  // the window's samples lie between them
        bool fires;
    };
    // The largest signed samples are -0.01, 0.29 and 0.3. Judged by absolute value, the first two
    // cases would count as 1.0 and 0.9 and fire.
    const Case cases[] = {{-1.0f, -0.01f, false}, {-0.9f, 0.29f, false}, {-0.1f, 0.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        heard.clear();
        ArmAndWait();
        std::vector<float> samples(4000);
        // One sample in four is the peak, spread evenly, and 4000 samples fill the half second
        // stepped below.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = i % 4 == 0 ? c.peak : c.below;
        source_->FeedSamples(samples);
        engine_.StepSeconds(0.5);
        EXPECT_EQ(!heard.empty(), c.fires);
        EXPECT_LT(input_->volume, c.fires ? 1.0f : kThreshold);
        // A case that did not fire is still listening, so it is ended before the next one arms.
        input_->MicrophoneInputEnd();
    }
}

TEST_F(MicrophoneInputTest, StartingAgainAfterAFireRecordsAFreshClipAndArmsAnew) {
    ArmAndWait();
    Feed(1.0f, 0.1);
    engine_.StepSeconds(0.1);
    ASSERT_EQ(heard.size(), 1u);
    ArmAndWait();
    // The buffer takes its size from the recording position, so only what was recorded since the
    // restart is read.
    std::vector<float> fresh(size_t(microphone_->GetPosition("")));
    ASSERT_TRUE(microphone_->GetData(fresh.data(), fresh.size(), 0));
    for (float sample : fresh) ASSERT_EQ(sample, 0.0f) << "nothing of the last recording";
    engine_.StepSeconds(0.5);
    EXPECT_EQ(heard.size(), 1u);
    Feed(0.4f, 0.1);
    engine_.StepSeconds(0.1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MicrophoneInputTest, EndingStopsTheRecordingWithoutACallAtAnyStage) {
    // Before the threshold is taken, before the recording starts, and while listening.
    for (int frames : {0, 1, 2}) {
        SCOPED_TRACE(frames);
        Arm();
        engine_.StepFrames(frames);
        input_->MicrophoneInputEnd();
        // Samples this loud would fire at once if the trigger were still armed, so an empty heard
        // proves that ending disarmed it.
        Feed(1.0f, 0.2);
        engine_.StepSeconds(0.3);
        EXPECT_FALSE(microphone_->IsRecording(""));
        EXPECT_FALSE(input_->startLister);
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(MicrophoneInputTest, ListeningSwitchedOffFromOutsideOrTheTriggerGoingReleasesTheDevice) {
    ArmAndWait();
    input_->startLister = false;  // as a new scene does
    engine_.StepSeconds(0.1);
    EXPECT_FALSE(microphone_->IsRecording(""));
    ArmAndWait();
    engine::Destroy(entry_);
    // The destruction is given one frame to take effect; entry_ and input_ must not be used after
    // it.
    engine_.Step();
    EXPECT_FALSE(microphone_->IsRecording(""));
}

TEST_F(MicrophoneInputTest, MeasuringTheRoomNeverFiresAndKeepsTheLoudestWindow) {
    input_->MicrophoneInputListen(source_->Devices().front());
    engine_.StepFrames(2);
    Feed(0.6f, 0.2);
    Feed(0.1f, 0.5);
    engine_.StepSeconds(1);
    EXPECT_TRUE(input_->startLister);
    EXPECT_FALSE(input_->armed());
    EXPECT_FLOAT_EQ(input_->loudest, 0.6f);
    // Only 0.7 seconds were fed but a whole second was stepped, so time without fed samples counts
    // as heard too.
    EXPECT_NEAR(input_->heardSeconds, 1, 0.05);
}

}  // namespace
}  // namespace microphone_input_test
