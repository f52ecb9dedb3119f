// The windowed game's sound backend while its device opens on another thread:
// the test holds the opening back and lets it succeed or fail when it says.
#include "engine/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/LoggedWarning.h"
#include "tests/engine/audio/TestClips.h"

using namespace engine;

namespace {

// One second is 20 frames.
constexpr double kFrameSeconds = 0.05;

// Stands for the sound device: it keeps time as the stand-in does, so what it
// was handed can be read back, and counts its own destruction.
class FakeDevice : public HeadlessAudioBackend {
public:
    explicit FakeDevice(int& destroyed) : destroyed_(destroyed) {}
    ~FakeDevice() override { ++destroyed_; }

private:
    // Refers to the opener's counter, which must outlive the device because the destructor writes
    // to it.
    int& destroyed_;
};

// Opens a FakeDevice, or fails, only when the test releases it.
class HeldOpener {
public:
    // The returned function captures `this`, so the HeldOpener must outlive the backend that runs
    // it. It can run only once, since both the promise and the future it uses are good for a
    // single use.
    DeferredAudioBackend::Opener opener() {
        return [this](std::string& error) -> std::unique_ptr<AudioBackend> {
            // Signalled before the blocking get below, so a test can know that the opening has
            // begun while its outcome is still held back.
            entered_.set_value();
            if (!outcome_.get()) {
                error = "no device in this test";
                return nullptr;
            }
            auto device = std::make_unique<FakeDevice>(destroyed);
            // Ownership passes to the backend; this pointer only lets the test look at the device.
            this->device = device.get();
            return device;
        };
    }
    // May be called once per opener, as a promise gives out its future only once.
    void WaitUntilEntered() { entered_.get_future().wait(); }
    // A second call would throw, because the promise can be set only once; released() lets the
    // fixture's destructor avoid that.
    void Release(bool opens) {
        released_ = true;
        release_.set_value(opens);
    }
    bool released() const { return released_; }

    FakeDevice* device = nullptr;  // read only once the backend has settled
    int destroyed = 0;

private:
    std::promise<void> entered_;
    std::promise<bool> release_;
    // Must stay below release_, which its initializer uses.
    std::future<bool> outcome_ = release_.get_future();
    bool released_ = false;
};

class DeferredAudioBackendTest : public ::testing::Test {
protected:
    DeferredAudioBackendTest() : engine_(std::make_unique<HeadlessBackend>(kFrameSeconds)) {
        Log::SetConsole(false);
        Log::ClearRecent();
        shortClip_ = clips_.Tone("short", 0.5);
        longClip_ = clips_.Tone("long", 2.0);
        spareClip_ = clips_.Tone("spare", 1.0);
    }
    ~DeferredAudioBackendTest() override {
        // Destroying the backend waits for an opening in progress, so a test that left early
        // without releasing it would hang here.
        if (!opener_.released()) opener_.Release(false);
        backend_.reset();
    }

    // Lets the opening finish and takes its outcome, as the next call would.
    void FinishOpening(bool opens) {
        // The wait yields without stepping the engine, so no engine time passes between the
        // release and the checks that follow.
        opener_.Release(opens);
        while (!backend_->Settled()) std::this_thread::yield();
    }
    void Load(const std::string& path) {
        std::string error;
        // ASSERT_TRUE in a helper returns from the helper only; the test that called it carries
        // on.
        ASSERT_TRUE(backend_->LoadClip(path, error)) << error;
    }
    void Start(int serial, const std::string& path, bool loop, float volume) {
        std::string error;
        ASSERT_TRUE(backend_->Start(serial, path, loop, volume, error)) << error;
    }
    double now() const { return Time::unscaledTime(); }

    TestClips clips_;
    Engine engine_;
    HeldOpener opener_;
    // Declared after opener_, so it is built from a finished opener and destroyed before it.
    std::unique_ptr<DeferredAudioBackend> backend_ = std::make_unique<DeferredAudioBackend>(opener_.opener());
    std::string shortClip_, longClip_, spareClip_;
};

}  // namespace

// Four voices cover the cases at the handover: 1 is halfway through its 2 seconds at a changed
// volume, 2 loops, 3 was stopped, and 4 ended after 0.5 of the 1.0 second stepped. Only 1 and 2
// may reach the device.
TEST_F(DeferredAudioBackendTest, VoicesStillSoundingWhenTheDeviceOpensCarryOnThereAtTheirVolume) {
    Load(longClip_);
    Load(shortClip_);
    Load(spareClip_);
    Start(1, longClip_, false, 0.5f);
    backend_->SetVolume(1, 0.25f);
    Start(2, shortClip_, true, 0.8f);
    Start(3, longClip_, false, 1.0f);
    backend_->Stop(3);
    Start(4, shortClip_, false, 1.0f);
    engine_.StepSeconds(1.0);
    EXPECT_FALSE(backend_->Settled());
    EXPECT_TRUE(backend_->headless());
    EXPECT_TRUE(backend_->IsSounding(1)) << "the stand-in keeps time while the device opens";
    EXPECT_FALSE(backend_->IsSounding(4)) << "the stand-in ends a voice at its clip's length";

    FinishOpening(true);
    FakeDevice& device = *opener_.device;
    EXPECT_FALSE(backend_->headless());
    auto loaded = device.LoadedClips();
    // Both lists are sorted because the order of loading is not part of what is checked.
    std::sort(loaded.begin(), loaded.end());
    auto expected = std::vector<std::string>{longClip_, shortClip_, spareClip_};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(loaded, expected) << "every clip loaded before is loaded into the device";
    EXPECT_FLOAT_EQ(device.VolumeOf(1), 0.25f) << "at the volume it was last given";
    EXPECT_FLOAT_EQ(device.VolumeOf(2), 0.8f);
    EXPECT_FALSE(device.IsSounding(3)) << "a stopped voice is not started";
    EXPECT_FALSE(device.IsSounding(4)) << "an ended voice is not started";

    // Three seconds are six lengths of the 0.5 second clip, so a voice that had lost its loop flag
    // would have ended.
    engine_.StepSeconds(3.0);
    EXPECT_TRUE(device.IsSounding(2)) << "a looping voice goes on looping on the device";
    backend_->SetVolume(2, 0.1f);
    EXPECT_FLOAT_EQ(device.VolumeOf(2), 0.1f) << "from now on the device answers";
    backend_->Stop(2);
    EXPECT_FALSE(backend_->IsSounding(2));
    // The clip was loaded only before the device opened, and no voice had used it, so this start
    // relies on the clips having been carried over.
    Start(5, spareClip_, false, 0.6f);
    EXPECT_FLOAT_EQ(device.VolumeOf(5), 0.6f);
}

// One second is stepped before the failure and the end is still expected 2 seconds after the
// original start, so the failure must not restart the voice.
TEST_F(DeferredAudioBackendTest, AFailedOpeningKeepsTheStandInsVoicesAndTheirTiming) {
    Load(longClip_);
    const double start = now();
    Start(1, longClip_, false, 1.0f);
    engine_.StepSeconds(1.0);

    FinishOpening(false);
    EXPECT_TRUE(LoggedWarningContaining("Audio: no sound device (no device in this test); sounds are timed but silent"));
    EXPECT_TRUE(backend_->headless());
    while (now() - start + kFrameSeconds < 2.0) {
        ASSERT_TRUE(backend_->IsSounding(1)) << "at " << now() - start;
        engine_.Step();
    }
    while (now() - start < 2.0) engine_.Step();
    EXPECT_FALSE(backend_->IsSounding(1)) << "it ends when its clip would have";

    Load(shortClip_);
    Start(2, shortClip_, false, 1.0f);
    EXPECT_TRUE(backend_->IsSounding(2)) << "the stand-in goes on as the backend";
}

TEST_F(DeferredAudioBackendTest, DestroyedWhileTheDeviceOpensWaitsForTheOpening) {
    Load(longClip_);
    Start(1, longClip_, true, 1.0f);
    // Makes sure that the opening is under way when the backend is destroyed.
    opener_.WaitUntilEntered();
    // Released from a second thread because the reset below blocks this one until the opening
    // finishes.
    std::thread releaser([this] { opener_.Release(true); });
    backend_.reset();
    releaser.join();
    EXPECT_EQ(opener_.destroyed, 1) << "the device opened late is closed with the backend";
}
