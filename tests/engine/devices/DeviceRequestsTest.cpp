// Requests that change nothing on a desktop but must reach a phone: they are
// recorded so the game's start-up can be checked.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/DeviceScreen.h"
#include "engine/devices/DeviceSystems.h"
#include "engine/devices/Vibration.h"

using namespace engine;

TEST(DeviceRequests, ScreenAndVibrationRequestsAreRecorded) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Log::SetConsole(false);
    AddDeviceSystems(engine, true);
    auto* screen = DeviceScreen::current();
    ASSERT_NE(screen, nullptr);
    // Moves the clock off zero, so that a recorded time of zero could not pass for the current
    // time below.
    engine.StepSeconds(1);

    screen->SetOrientation(ScreenOrientation::LandscapeLeft);
    screen->SetAutorotate(ScreenOrientation::Portrait, false);
    screen->SetAutorotate(ScreenOrientation::LandscapeRight, true);
    screen->SetSleepTimeout(DeviceScreen::kNeverSleep);
    Log::ClearRecent();
    // The refused call leaves the request list alone, which is why four entries are expected below
    // although five calls are made.
    screen->SetAutorotate(ScreenOrientation::AutoRotation, true);
    EXPECT_EQ(Log::Recent().size(), 1u) << "AutoRotation is refused with a warning";

    EXPECT_EQ(screen->orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(screen->autorotate(ScreenOrientation::Portrait));
    EXPECT_TRUE(screen->autorotate(ScreenOrientation::LandscapeRight));
    EXPECT_EQ(screen->sleepTimeout(), DeviceScreen::kNeverSleep);
    ASSERT_EQ(screen->requests().size(), 4u);
    // Requests keep their call order: orientation at 0, the two autorotate calls at 1 and 2, the
    // sleep timeout at 3.
    EXPECT_EQ(screen->requests()[1].what, "autorotate Portrait");
    EXPECT_EQ(screen->requests()[3].value, DeviceScreen::kNeverSleep);
    // No frame is stepped after the requests, so the clock still reads what it read when they were
    // made.
    EXPECT_DOUBLE_EQ(screen->requests()[0].time, Time::time());

    Vibration::current()->Vibrate();
    EXPECT_FALSE(Vibration::current()->hasMotor());
    // One entry, stamped with the current time: the request is kept even though there is no motor
    // to run.
    EXPECT_EQ(Vibration::current()->requests(), (std::vector<double>{Time::time()}));
}
