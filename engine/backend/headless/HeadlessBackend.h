#pragma once
// The deterministic backend: every frame lasts the same, the wall clock moves
// with the frames from a start that tests choose, and nothing is shown.
#include <chrono>
#include <utility>

#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0);

    double NextFrameDelta() override;
    std::chrono::system_clock::time_point WallClock() const override;
    bool headless() const override { return true; }

    void SetFrameSeconds(double s) { frameSeconds_ = s; }
    double frameSeconds() const { return frameSeconds_; }
    // Puts the wall clock at `t` now; it then advances with the frames.
    void SetWallClock(std::chrono::system_clock::time_point t);
    // Jumps the wall clock without any frames (a device left alone, a clock change).
    void AdvanceWallClock(std::chrono::duration<double> d);
    // As if the player closed the window: the next frame takes the request.
    void RequestClose() { closeRequested_ = true; }
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }

private:
    double frameSeconds_;
    std::chrono::system_clock::time_point wallStart_;
    double elapsed_ = 0;
    bool closeRequested_ = false;
};

}  // namespace engine
