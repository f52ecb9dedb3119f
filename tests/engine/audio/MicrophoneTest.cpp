/*
 * Tests recording into a fixed-length buffer from a headless source that the tests feed with known
 * samples. Stepping the engine moves fed sound into the buffer at the recording rate; GetPosition
 * tells where the next sample goes and GetData reads back. At 8000 samples a second a one second
 * buffer wraps after 8000, which most of the expected numbers rest on. The clock test runs at
 * several frame lengths, the others at 60 frames a second.
 */
#include "engine/audio/Microphone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/HeadlessMicrophoneBackend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kRate = 8000;

// Not derived from a gtest class, so that it can be combined with either the plain or the
// parameterized test base without inheriting Test twice.
class MicrophoneFixture {
protected:
    explicit MicrophoneFixture(double frameSeconds) : engine_(std::make_unique<HeadlessBackend>(frameSeconds)) {
        Log::SetConsole(false);
        auto backend = std::make_unique<HeadlessMicrophoneBackend>();
        source_ = backend.get();
        mic_ = engine_.AddSystem<Microphone>(std::move(backend));
    }

    // A ramp 0, 1, 2, ... so every sample says where it came from.
    static std::vector<float> Ramp(int count) {
        std::vector<float> v(static_cast<size_t>(count));
        // A float holds whole numbers of this size exactly, so the samples can be compared with
        // EXPECT_EQ.
        for (int i = 0; i < count; ++i) v[size_t(i)] = float(i);
        return v;
    }

    std::vector<float> Read(size_t count, long long offset) const {
        // Prefilled with -1, a value no ramp contains, so a sample that GetData failed to write
        // stands out.
        std::vector<float> out(count, -1.0f);
        EXPECT_TRUE(mic_->GetData(out.data(), count, offset));
        return out;
    }

    Engine engine_;
    HeadlessMicrophoneBackend* source_ = nullptr;
    Microphone* mic_ = nullptr;
};

// The recording position is time-driven, so it is checked at several frame lengths.
class MicrophoneClockTest : public MicrophoneFixture, public ::testing::TestWithParam<double> {
protected:
    MicrophoneClockTest() : MicrophoneFixture(GetParam()) {}
};

class MicrophoneTest : public MicrophoneFixture, public ::testing::Test {
protected:
    MicrophoneTest() : MicrophoneFixture(1.0 / 60) {}
};

}  // namespace

TEST_P(MicrophoneClockTest, PositionAdvancesAtTheRecordingRateAndWrapsRoundTheBuffer) {
    ASSERT_TRUE(mic_->Start("", true, 1, kRate));
    const double start = Time::unscaledTime();
    EXPECT_EQ(mic_->GetPosition(""), 0);
    bool wrapped = false;
    int last = 0;
    while (Time::unscaledTime() - start < 2.5) {
        engine_.Step();
        const double heard = (Time::unscaledTime() - start) * kRate;
        const int position = mic_->GetPosition("");
        // After 1.5 seconds 12000 samples have been heard and the position is 12000 % 8000 = 4000.
        // The small addition keeps a sum of frame lengths that falls just short of a whole sample
        // from being rounded down.
        EXPECT_EQ(position, int(std::llround(std::floor(heard + 1e-6))) % kRate) << "at " << heard << " samples";
        wrapped = wrapped || position < last;
        last = position;
    }
    EXPECT_TRUE(mic_->IsRecording(""));
    // With 1.0 second frames each step records exactly one full buffer, so the position is 0 every
    // time and a wrap cannot be seen.
    if (GetParam() < 1) {
        EXPECT_TRUE(wrapped);
    }
}

TEST_F(MicrophoneTest, FedSamplesAreHeardInOrderAndReadBackAcrossTheWrap) {
    ASSERT_TRUE(mic_->Start("", true, 1, kRate));
    // The 12000 samples fill the 8000 places and then overwrite the first 4000: index 0 ends up
    // holding 8000, while index 4000 still holds 4000.
    source_->FeedSamples(Ramp(12000));
    engine_.StepSeconds(1.5);
    ASSERT_EQ(mic_->GetPosition(""), 4000);
    EXPECT_EQ(source_->queuedSamples(), 0u);

    struct Case {
        long long offset;
        size_t count;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {0, 3, {8000, 8001, 8002}},                     // overwritten by the second lap
        {4000, 2, {4000, 4001}},                        // still from the first lap
        {7998, 4, {7998, 7999, 8000, 8001}},            // across the end of the buffer
        {-2, 4, {7998, 7999, 8000, 8001}},              // counted back from the end
        {8000 + 7998, 3, {7998, 7999, 8000}},           // past the end wraps too
        {3997, 5, {11997, 11998, 11999, 4000, 4001}},   // the newest, then the oldest
    };
    // Offsets are taken round the buffer, so -2 and 15998 both start at index 7998.
    for (const auto& c : cases) EXPECT_EQ(Read(c.count, c.offset), c.expected) << "offset " << c.offset;

    std::vector<float> twice(size_t(2 * kRate));
    ASSERT_TRUE(mic_->GetData(twice.data(), twice.size(), 0));
    EXPECT_EQ(twice[0], twice[kRate]) << "a read longer than the buffer goes round again";
}

TEST_F(MicrophoneTest, FeedLevelGivesAPeakOfThatLevelAtTheNewestSamples) {
    ASSERT_TRUE(mic_->Start("", true, 5, kRate));
    engine_.StepSeconds(1);
    // Two seconds are fed but only 0.4 stepped, so the level is still sounding at the newest
    // samples. The first second was silent.
    source_->FeedLevel(0.6f, 2.0);
    engine_.StepSeconds(0.4);
    const int position = mic_->GetPosition("");
    const auto newest = Read(32, position - 32);
    EXPECT_FLOAT_EQ(*std::max_element(newest.begin(), newest.end()), 0.6f);
    EXPECT_FLOAT_EQ(*std::min_element(newest.begin(), newest.end()), -0.6f);
}

TEST_F(MicrophoneTest, DefaultDeviceAnswersToItsListedName) {
    ASSERT_TRUE(mic_->Start("", true, 5, kRate));
    engine_.StepSeconds(1);
    const std::string name = mic_->devices().front();
    EXPECT_TRUE(mic_->IsRecording(name));
    // An empty name and the listed name must mean the same recording.
    EXPECT_EQ(mic_->GetPosition(name), mic_->GetPosition(""));
    EXPECT_EQ(mic_->GetPosition("Other Microphone"), 0);

    mic_->End(name);
    EXPECT_FALSE(mic_->IsRecording(""));
    EXPECT_EQ(mic_->GetPosition(""), 0);
    std::vector<float> kept(4);
    EXPECT_TRUE(mic_->GetData(kept.data(), kept.size(), 0)) << "the last recording stays readable";
}

TEST_F(MicrophoneTest, StartingAgainRecordsAFreshClip) {
    ASSERT_TRUE(mic_->Start("", true, 1, kRate));
    source_->FeedLevel(1.0f, 0.5);
    engine_.StepSeconds(0.5);
    // Started again without End. The earlier level has been heard in full by now, so a nonzero
    // sample at the start could only be left from the old clip.
    ASSERT_TRUE(mic_->Start("", true, 1, kRate));
    EXPECT_EQ(mic_->GetPosition(""), 0);
    EXPECT_EQ(Read(2, 0), (std::vector<float>{0, 0}));
}

TEST_F(MicrophoneTest, SoundFedWhileNoneRecordsWaitsButWhatAStoppedRecordingMissedIsGone) {
    source_->FeedLevel(0.5f, 0.5);
    engine_.StepSeconds(0.5);
    ASSERT_TRUE(mic_->Start("", true, 5, kRate));
    // 800 of the 4000 waiting samples are heard in 0.1 seconds; End must then drop the other 3200.
    engine_.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Read(1, mic_->GetPosition("") - 1)[0], -0.5f) << "the sound waited for the recording";
    mic_->End("");
    EXPECT_EQ(source_->queuedSamples(), 0u);
    ASSERT_TRUE(mic_->Start("", true, 5, kRate));
    engine_.StepSeconds(0.5);
    const auto heard = Read(size_t(mic_->GetPosition("")), 0);
    EXPECT_EQ(*std::max_element(heard.begin(), heard.end()), 0.0f) << "the next recording hears silence";
}

TEST_F(MicrophoneTest, NonLoopingRecordingEndsWhenItsBufferIsFull) {
    ASSERT_TRUE(mic_->Start("", false, 1, kRate));
    source_->FeedSamples(Ramp(12000));
    engine_.StepSeconds(1.5);
    EXPECT_FALSE(mic_->IsRecording(""));
    // Recording stopped at 8000 samples, so index 0 still holds the ramp's first value, 0, instead
    // of 8000 from a second lap.
    EXPECT_EQ(Read(3, 7998), (std::vector<float>{7998, 7999, 0}));
}

TEST_F(MicrophoneTest, UnknownOrMissingDeviceRefusesToRecord) {
    Log::ClearRecent();
    EXPECT_FALSE(mic_->Start("Nobody's Microphone", true, 5, kRate));
    // With no devices listed, even the default has nothing to record from.
    source_->SetDevices({});
    EXPECT_FALSE(mic_->Start("", true, 5, kRate));
    EXPECT_FALSE(mic_->IsRecording(""));
    std::vector<float> none(1);
    EXPECT_FALSE(mic_->GetData(none.data(), 1, 0));
    int warnings = 0;
    for (const auto& line : Log::Recent()) warnings += line.level == LogLevel::Warning;
    // One warning for each refused Start; the queries in between must add none.
    EXPECT_EQ(warnings, 2);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, MicrophoneClockTest, ::testing::Values(1.0 / 60, 0.1, 1.0));
