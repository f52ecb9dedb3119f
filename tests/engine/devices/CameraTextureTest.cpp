/*
 * Plays camera textures against simulated cameras on a headless engine and checks the picture, the
 * rate and the end of playback. A texture is created by device name, and its pixels change only
 * while it plays and the engine steps. The fixture's tests repeat for several frame lengths,
 * because camera frames and engine frames run at different rates. The last test replaces the
 * device list to cover several cameras, an unknown name and no cameras.
 */
#include "engine/devices/CameraTexture.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/DeviceCamera.h"
#include "engine/devices/TestPatternCamera.h"

using namespace engine;

namespace {

class CameraTextureTest : public ::testing::TestWithParam<double> {
protected:
    CameraTextureTest() : engine_(std::make_unique<HeadlessBackend>(GetParam())) {
        Log::SetConsole(false);
        cameras_ = engine_.AddSystem<DeviceCamera>(true);
    }

    Engine engine_;
    DeviceCamera* cameras_ = nullptr;
};

}  // namespace

TEST_P(CameraTextureTest, TestPatternArrivesAtTheRequestedSizeAndRate) {
    ASSERT_EQ(cameras_->devices().size(), 1u);
    EXPECT_EQ(cameras_->devices()[0].name, TestPatternCamera::kDeviceName);
    auto tex = CameraTexture::Create(TestPatternCamera::kDeviceName, 80, 60, 12);
    tex->Play();
    ASSERT_TRUE(tex->isPlaying());
    EXPECT_EQ(tex->width(), 80);
    EXPECT_EQ(tex->height(), 60);

    int updates = 0;
    const double start = Time::unscaledTime();
    while (Time::unscaledTime() - start < 2.0 - 1e-9) {
        engine_.Step();
        // The flag adds 0 or 1 for each step, so long frames cap the count. Over two seconds that
        // is 25 updates with frames of 1/60 s, 20 with 0.1 s and 2 with 1 s.
        updates += tex->didUpdateThisFrame();
    }
    // The first frame at once, then twelve a second, but never more than one a frame step.
    EXPECT_EQ(updates, std::min(1 + 24, int(std::llround(2.0 / GetParam()))));

    // The texture's bottom row shows the camera's bottom row: the dim band.
    TestPatternCamera reference(80, 60, 12, 0);
    const auto pixels = tex->GetPixels32();
    // Elapsed time is rounded down to a twelfth of a second, the moment of the newest camera
    // frame. The 1e-6 keeps a product just under 24 from dropping to frame 23.
    const double frameTime = std::floor((Time::unscaledTime() - start) * 12 + 1e-6) / 12;
    EXPECT_EQ(pixels[0], reference.PixelAt(0, 59, frameTime));
    // Texture rows count from the bottom and PixelAt rows from the top, so index 59 * 80 + 79 =
    // 4799, the last pixel, is the camera's top right corner at (79, 0).
    EXPECT_EQ(pixels[size_t(59 * 80 + 79)], reference.PixelAt(79, 0, frameTime));
}

TEST_P(CameraTextureTest, StoppedOrDroppedCameraTakesNoMoreFrames) {
    auto tex = CameraTexture::Create(TestPatternCamera::kDeviceName, 16, 16, 12);
    tex->Play();
    engine_.StepSeconds(0.5);
    tex->Stop();
    const auto frozen = tex->GetPixels32();
    engine_.StepSeconds(1.0);
    EXPECT_FALSE(tex->isPlaying());
    EXPECT_EQ(tex->GetPixels32(), frozen);

    tex->Play();
    // The texture is released while still playing, without a Stop, so the steps that follow run
    // with its owner gone.
    tex.reset();
    engine_.StepSeconds(0.5);  // the camera system lets go of it
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CameraTextureTest, ::testing::Values(1.0 / 60, 0.1, 1.0));

TEST(DeviceCamera, ListedCamerasShowDifferentPicturesAndUnknownOnesStayDark) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Log::SetConsole(false);
    auto* cameras = engine.AddSystem<DeviceCamera>(true);
    cameras->SetDevices({{"Back Camera", "", false}, {"Front Camera", "", true}});
    auto back = CameraTexture::Create("Back Camera", 32, 32, 12);
    auto front = CameraTexture::Create("Front Camera", 32, 32, 12);
    back->Play();
    front->Play();
    engine.Step();
    EXPECT_NE(back->GetPixels32(), front->GetPixels32());

    // Cleared so that the last line read below comes from the failed Play and not from earlier
    // set-up.
    Log::ClearRecent();
    auto missing = CameraTexture::Create("Side Camera", 32, 32, 12);
    missing->Play();
    EXPECT_FALSE(missing->isPlaying());
    // Stops the test here if nothing was logged, since back() needs at least one line.
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().text.find("Side Camera"), std::string::npos);

    cameras->SetDevices({});
    EXPECT_TRUE(cameras->devices().empty()) << "a machine without cameras lists none";
}
