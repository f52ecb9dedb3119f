#pragma once
// A frame timed against its floor in the same run: each iteration draws the
// frame, then the floor, and the counters give each one's milliseconds and
// their ratio, which holds on a noisy machine where the times alone do not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

// Counters "<frameName>_ms", "floor_ms" and "ratio" (frame ÷ floor).
template <class Frame, class Floor>
void TimeAgainstFloor(benchmark::State& state, const std::string& frameName, Frame&& frame, Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        floor();
        const auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters[frameName + "_ms"] = frameSeconds / n * 1000;
    state.counters["floor_ms"] = floorSeconds / n * 1000;
    state.counters["ratio"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
}

}  // namespace bench
