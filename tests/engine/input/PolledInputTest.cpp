// Polled input across frames: what "down", "held" and "up" read in the frame
// of a press and after it, for the mouse, fingers and keys, and the
// accelerometer that the shake game watches.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Each test hands events to input_, steps engine_ and then polls the static Input functions.
// Handing an event in only queues it; the step applies it, so a poll made before the step still
// sees the old state.
class PolledInputTest : public ::testing::Test {
protected:
    PolledInputTest() {
        Log::SetConsole(false);
        input_ = engine_.AddSystem<InputSystem>();
    }

    // "down/held/up" of the left button as polled after a frame.
    std::string Mouse() const {
        // The three letters keep fixed places, so one string compares all three states at once. A
        // fresh press reads "DH-", a button kept down "-H-", a release "--U", and a press and
        // release within one frame "D-U", since nothing is held by the time of the poll.
        return std::string(Input::GetMouseButtonDown(0) ? "D" : "-") + (Input::GetMouseButton(0) ? "H" : "-") +
               (Input::GetMouseButtonUp(0) ? "U" : "-");
    }
    std::string Key(KeyCode k) const {
        return std::string(Input::GetKeyDown(k) ? "D" : "-") + (Input::GetKey(k) ? "H" : "-") +
               (Input::GetKeyUp(k) ? "U" : "-");
    }

    // The member initialisers run before the constructor body, so the engine exists by the time
    // the body adds the InputSystem to it.
    Engine engine_{std::make_unique<HeadlessBackend>()};
    InputSystem* input_ = nullptr;
};

TEST_F(PolledInputTest, MouseButtonAcrossFrames) {
    struct Frame {
        std::function<void(InputSystem&)> inject;
        const char* expected;
    };
    // Each row is one frame and builds on the rows before it, so their order matters. The empty
    // row after the move, for example, expects "-H-" because the press two rows earlier has not
    // been released yet.
    const Frame frames[] = {
        {[](InputSystem&) {}, "---"},
        {[](InputSystem& in) { in.PointerDown(-1, {10, 20}); }, "DH-"},
        {[](InputSystem& in) { in.PointerMove(-1, {30, 40}); }, "-H-"},
        {[](InputSystem&) {}, "-H-"},
        {[](InputSystem& in) { in.PointerUp(-1, {50, 60}); }, "--U"},
        {[](InputSystem&) {}, "---"},
        // A press and release inside one frame still shows both transitions.
        {[](InputSystem& in) { in.PointerDown(-1, {1, 1}); in.PointerUp(-1, {2, 2}); }, "D-U"},
        {[](InputSystem&) {}, "---"},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        frames[i].inject(*input_);
        engine_.Step();
        EXPECT_EQ(Mouse(), frames[i].expected) << "frame " << i;
    }
    // The last pointer event was the release at (2, 2). The empty frame after it leaves the
    // position alone, so the mouse stays where it was last seen rather than going back to zero.
    EXPECT_EQ(Input::mousePosition(), Vector3(2, 2, 0));
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only the left button exists";
}

TEST_F(PolledInputTest, QueuedInputWaitsForTheNextFrameStep) {
    input_->PointerDown(-1, {5, 5});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "applied in step 1, not when handed in";
    engine_.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(PolledInputTest, FingersReportPhasesAndDeltas) {
    input_->PointerDown(3, {100, 100});
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // Two moves in one frame: (100, 100) to (110, 100) gives (10, 0), then on to (120, 105) gives
    // (10, 5). The touch reports their sum, (20, 5), not just the last move.
    input_->PointerMove(3, {110, 100});
    input_->PointerMove(3, {120, 105});
    engine_.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5)) << "moves of one frame add up";

    // A step without events for a finger that is down turns its phase to Stationary and clears the
    // delta, so movement from an earlier frame is not counted twice.
    engine_.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    input_->PointerUp(3, {120, 105});
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 1) << "a lifted finger is still reported in the frame it lifts";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine_.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // The empty touch has finger id 0, which a real finger can have too. Callers have to check
    // touchCount() before they rely on what GetTouch returns.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range reads as an empty touch";
}

TEST_F(PolledInputTest, FirstFingerAlsoWorksTheMouseButton) {
    input_->PointerDown(0, {100, 50});
    input_->PointerDown(1, {300, 50});
    engine_.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    // Both fingers go down in the same frame, but the mouse takes its position from finger 0 at
    // (100, 50), not from finger 1 at (300, 50).
    EXPECT_EQ(Mouse(), "DH-");
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));

    input_->PointerMove(1, {310, 60});  // the second finger does not move the mouse
    input_->PointerUp(0, {120, 70});
    engine_.Step();
    // Finger 1 is still down here, yet the mouse button reads as released, because it follows the
    // finger that pressed it and does not pass to another one.
    EXPECT_EQ(Mouse(), "--U");
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 70, 0));

    Input::set_simulateMouseWithTouches(false);
    input_->PointerDown(2, {10, 10});
    engine_.Step();
    EXPECT_EQ(Mouse(), "---");
}

TEST_F(PolledInputTest, WithoutMultiTouchAFingerAddedWhileOneIsDownIsIgnored) {
    Input::set_multiTouchEnabled(false);
    input_->PointerDown(0, {10, 10});
    input_->PointerDown(1, {20, 20});
    engine_.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    input_->PointerMove(1, {25, 25});
    input_->PointerUp(0, {10, 10});
    engine_.Step();
    // Finger 0 has just lifted and is still listed for this frame as Ended, so the count stays at
    // one although no accepted finger is down.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Two events were queued for this frame, the move of finger 1 and the release of finger 0.
    // Only the release is applied, which leaves one entry.
    EXPECT_EQ(input_->appliedThisFrame().size(), 1u) << "the ignored finger's move reaches nobody";
    // Finger 1 is not taken up merely because finger 0 has gone. It has to lift and press again,
    // and that new press makes it the only touch.
    input_->PointerUp(1, {25, 25});
    input_->PointerDown(1, {30, 30});  // a fresh press once the screen is free counts
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(PolledInputTest, InconsistentPointerEventsAreRefusedWithAWarning) {
    // The warnings are counted from the recent log lines, so lines left from earlier work must go
    // first or they would add to the total.
    Log::ClearRecent();
    input_->PointerMove(4, {1, 1});   // never pressed
    input_->PointerUp(-1, {1, 1});    // mouse not held
    input_->PointerDown(5, {1, 1});
    input_->PointerDown(5, {2, 2});   // already down
    input_->PointerDown(-7, {1, 1});  // no such pointer
    engine_.Step();
    // Of the five events one is consistent, the first press of finger 5. The other four are
    // dropped before they reach this list, and each leaves one warning.
    ASSERT_EQ(input_->appliedThisFrame().size(), 1u);
    EXPECT_EQ(input_->appliedThisFrame()[0].pointerId, 5);
    int warnings = 0;
    for (const LogLine& l : Log::Recent()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 4);
}

TEST_F(PolledInputTest, KeysAcrossFrames) {
    const std::pair<std::function<void(InputSystem&)>, const char*> frames[] = {
        {[](InputSystem& in) { in.KeyDown(KeyCode::Escape); }, "DH-"},
        {[](InputSystem& in) { in.KeyDown(KeyCode::Escape); }, "-H-"},  // auto-repeat is no new press
        {[](InputSystem& in) { in.KeyUp(KeyCode::Escape); }, "--U"},
        {[](InputSystem&) {}, "---"},
    };
    // The frames run on the same engine, so the second KeyDown arrives while Escape is still held
    // and must not read as a new press. Home is never pressed and has to stay idle throughout,
    // which shows that keys do not affect one another.
    for (size_t i = 0; i < std::size(frames); ++i) {
        frames[i].first(*input_);
        engine_.Step();
        EXPECT_EQ(Key(KeyCode::Escape), frames[i].second) << "frame " << i;
        EXPECT_EQ(Key(KeyCode::Home), "---");
    }
}

TEST_F(PolledInputTest, KeyNamesRoundTrip) {
    for (KeyCode k : {KeyCode::Escape, KeyCode::Home, KeyCode::Space, KeyCode::Return, KeyCode::A, KeyCode::Z,
                      KeyCode::Alpha0, KeyCode::Alpha9})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    // Lookup accepts more than the exact names: lower case works, and a bare digit stands for the
    // Alpha key, so "7" gives Alpha7. A name that is not known gives KeyCode::None.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::None);
}

TEST_F(PolledInputTest, AccelerationHoldsUntilSetAgain) {
    input_->SetAcceleration({0, -1, 0});
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, 0)) << "applied in step 1";
    // The value is set once and read after three steps. Unlike the down and up states, which last
    // one frame, it persists until the next SetAcceleration.
    engine_.StepFrames(3);
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
}

// This is a plain TEST because the fixture would add an InputSystem. Without one, the static Input
// functions must still answer with idle values, and multi-touch reads as enabled.
TEST(PolledInputWithoutSystem, ReadsAsIdle) {
    Log::SetConsole(false);
    Engine e(std::make_unique<HeadlessBackend>());
    e.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::multiTouchEnabled());
}

}  // namespace
