#pragma once
// Game time as the frame loop keeps it. Read anywhere through the static
// accessors; the running engine owns the values.
#include <chrono>
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // real seconds since start
    float deltaTime = 0;         // scaled length of this frame
    float unscaledDeltaTime = 0; // real length of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;        // scaled time of the last fixed step
    int64_t frameCount = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3;  // caps a long frame (a stall, a debugger)
};

class Time {
public:
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    // During FixedUpdate this is the fixed step, so code that reads it steps right in either update.
    static float deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void set_timeScale(float s) { state().timeScale = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static int64_t frameCount() { return state().frameCount; }
    // The wall clock of the backend (tests and the headless mode set it).
    static std::chrono::system_clock::time_point now();

    static TimeState& state();
};

}  // namespace engine
