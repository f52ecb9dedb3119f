#pragma once
// Measures every frame's work, logic and rendering apart, and files it under
// the scene a labeller names, for the frame-time report. Work is the time
// from one frame's start to the next's less the wait that paces the frames;
// rendering is drawing and presenting. The first system of each frame.
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/FrameTimes.h"

namespace engine {

class FrameTimeRecorder : public EngineSystem {
public:
    using Labeller = std::function<std::string()>;
    explicit FrameTimeRecorder(Labeller labeller) : labeller_(std::move(labeller)) {}

    void OnInput(Engine& engine) override;
    void OnEndOfFrame(Engine& engine) override;
    int order() const override { return std::numeric_limits<int>::min(); }

    const FrameTimes& times() const { return times_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Finished {
        std::string scene;
        double renderSeconds = 0;
        double paceSeconds = 0;
    };

    Labeller labeller_;
    FrameTimes times_;
    std::optional<Clock::time_point> frameStart_;
    std::optional<Finished> finished_;  // the last frame, filed once the next one starts
};

}  // namespace engine
