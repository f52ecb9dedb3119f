/*
 * Moves one pointer round the outline on the drawing screen, with at most one pointer event per
 * call of Advance(). Each call looks for a new completion first, then whether the outline can be
 * drawn on, and only then presses, moves or lifts. The stroke's state carries over between calls,
 * so a tracer belongs to one picture.
 */
#include "app/automation/DotTracer.h"

#include "app/automation/GameDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/games/DrawPoint.h"
#include "game/games/NewDrawingComponent.h"
#include "game/ui/DrawingHost.h"
#include "game/ui/DrawuiCon.h"

namespace automation {

namespace {
Game::NewDrawingComponent* TracingEngine() {
    Game::DrawuiCon* con = Game::DrawuiCon::Inst.get();
    return con ? con->_DrawCon.get() : nullptr;
}
}  // namespace

void DotTracer::Lift(Game::GameApp& app) {
    if (!down_) return;
    app.engine().GetSystem<engine::InputSystem>()->PointerUp(GameDriver::kFinger, at_);
    down_ = false;
}

StepState DotTracer::Advance(Game::GameApp& app) {
    const int drawn = Game::DrawingHost::Of(app.engine()).completions(picture_);
    // Taken on the first call, so that a picture completed earlier is not mistaken for this one.
    if (drawnBefore_ < 0) drawnBefore_ = drawn;
    if (drawn > drawnBefore_) {
        Lift(app);
        return StepState::Done;
    }
    Game::NewDrawingComponent* tracing = TracingEngine();
    engine::Camera* camera = Game::GameEntry::init() ? Game::GameEntry::init()->UICamera() : nullptr;
    // A changed outline ends the stroke and costs a frame: its index is stored here, and the press
    // on its dot 0 comes with a later call.
    if (!tracing || !camera || !tracing->Canraw || tracing->finsh || tracing->Father_index != outline_) {
        Lift(app);
        if (tracing) outline_ = tracing->Father_index;
        return StepState::Waiting;
    }
    const auto& dots = tracing->PointList[size_t(outline_)];
    const int count = int(dots.size());
    // With 4 dots the press is on 0 and the moves go to 1, 2, 3 and, by the remainder, 0; next_ is
    // then 5 and the finger lifts.
    if (down_ && next_ > count) {
        Lift(app);
        return StepState::Waiting;
    }
    const auto& dot = dots[size_t(down_ ? next_ % count : 0)];
    if (!dot) return StepState::Waiting;
    at_ = camera->WorldToScreenPoint(dot->transform()->position()).xy();
    auto* input = app.engine().GetSystem<engine::InputSystem>();
    if (down_) {
        input->PointerMove(GameDriver::kFinger, at_);
        ++next_;
    } else {
        input->PointerDown(GameDriver::kFinger, at_);
        down_ = true;
        next_ = 1;
    }
    return StepState::Waiting;
}

}  // namespace automation
