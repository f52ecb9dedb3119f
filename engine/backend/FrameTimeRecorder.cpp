/*
 * Files each frame in two halves: OnEndOfFrame stores its label, render and pace times, and the
 * next OnInput, which knows when the frame ended, completes the sum.
 */
#include "engine/backend/FrameTimeRecorder.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void FrameTimeRecorder::OnInput(Engine&) {
    const Clock::time_point now = Clock::now();
    if (frameStart_ && finished_) {
        // With 20 ms between starts, 5 ms of pacing and 6 ms of rendering, work is 15 ms and logic
        // 9 ms.
        const double work = std::chrono::duration<double>(now - *frameStart_).count() - finished_->paceSeconds;
        times_.Add(finished_->scene, work - finished_->renderSeconds, finished_->renderSeconds);
    }
    frameStart_ = now;
    // Cleared so that no frame is filed twice.
    finished_.reset();
}

void FrameTimeRecorder::OnEndOfFrame(Engine& engine) {
    const auto* render = engine.GetSystem<RenderSystem>();
    const auto* window = dynamic_cast<const SdlBackend*>(&engine.backend());
    Finished f;
    f.scene = labeller_ ? labeller_() : std::string("frame");
    f.renderSeconds = (render ? render->lastRenderSeconds() : 0) + (window ? window->lastPresentSeconds() : 0);
    f.paceSeconds = window ? window->lastPaceSeconds() : 0;
    finished_ = std::move(f);
}

}  // namespace engine
