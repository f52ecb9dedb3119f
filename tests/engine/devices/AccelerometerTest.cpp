/*
 * Runs simulated shakes through an engine on a headless backend and watches Input::acceleration()
 * change from frame to frame. The fixture is built anew for each frame length, so the same checks
 * hold for short and long frames. A shake is started first, by key or by Shake(), and then shows
 * in the readings only as the engine is stepped. The last test samples the burst's curve directly,
 * without an engine.
 */
#include "engine/devices/Accelerometer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/ShakeBurst.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// A shake is found the way the shaking game looks for one: the accelerometer's
// y rising by more than 1 g from one frame to the next.
class AccelerometerTest : public ::testing::TestWithParam<double> {
protected:
    AccelerometerTest() : engine_(std::make_unique<HeadlessBackend>(GetParam())) {
        Log::SetConsole(false);
        input_ = engine_.AddSystem<InputSystem>();
        accel_ = engine_.AddSystem<Accelerometer>(false);
    }

    // Steps `seconds` and counts the frames that a shake check fires on.
    int ShakesSeenOver(double seconds) {
        // The first comparison is with the reading before any step, so a shake must be started
        // just before this call, with no frame stepped in between.
        int seen = 0;
        float lastY = Input::acceleration().y;
        // The small slack absorbs rounding in the summed frame times: ten frames of 0.1 s can add
        // up to just under 1.0, and would otherwise let an eleventh frame run.
        const double end = Time::unscaledTime() + seconds - 1e-9;
        while (Time::unscaledTime() < end) {
            engine_.Step();
            const float y = Input::acceleration().y;
            seen += y - lastY > 1.0f;
            lastY = y;
        }
        return seen;
    }

    Engine engine_;
    InputSystem* input_ = nullptr;
    Accelerometer* accel_ = nullptr;
};

}  // namespace

TEST_P(AccelerometerTest, ShakeKeyGivesABurstThatAShakeCheckSeesThenComesToRest) {
    // A rest reading other than zero shows that the burst gives back the earlier value instead of
    // clearing it.
    const Vector3 rest{0, -1, 0};
    input_->SetAcceleration(rest);
    engine_.StepFrames(2);
    EXPECT_EQ(ShakesSeenOver(1.0), 0) << "a device at rest does not shake";

    input_->KeyDown(Accelerometer::kShakeKey);
    EXPECT_GE(ShakesSeenOver(ShakeBurst::kSeconds), 1);
    engine_.StepSeconds(0.2);
    EXPECT_FALSE(accel_->shaking());
    EXPECT_EQ(Input::acceleration(), rest) << "the reading returns to where it was before the shake";
}

TEST_P(AccelerometerTest, ShakeFromCodeAndRepeatedShakesEachGiveABurst) {
    accel_->Shake();
    EXPECT_GE(ShakesSeenOver(1.0), 1);
    accel_->Shake();
    EXPECT_GE(ShakesSeenOver(1.0), 1);
    EXPECT_EQ(Input::acceleration(), Vector3{});
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, AccelerometerTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.1));

TEST(ShakeBurst, StaysWithinAHandsStrengthAndEnds) {
    for (double t = 0; t < ShakeBurst::kSeconds; t += 0.001) {
        const Vector3 o = ShakeBurst::Offset(t);
        EXPECT_LE(std::fabs(o.y), ShakeBurst::kPeak + 1e-6f) << t;
    }
    // The end is exclusive: at exactly kSeconds the offset is already zero, as it is for times
    // before the start.
    EXPECT_EQ(ShakeBurst::Offset(ShakeBurst::kSeconds), Vector3{});
    EXPECT_EQ(ShakeBurst::Offset(-0.1), Vector3{});
}
