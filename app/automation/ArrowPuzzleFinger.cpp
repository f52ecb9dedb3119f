/*
 * Solves a running arrow puzzle with pointer events, moving on by one small step at each call of
 * Advance. The phases follow in a fixed order: plan a program from the map, drag its arrows one
 * after another, press start, release it. The members remember the phase between calls, and the
 * finger is not reset, so it serves a single puzzle. When an object it needs has no point on the
 * screen, a drag or the press of start is tried again at the next call.
 */
#include "app/automation/ArrowPuzzleFinger.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "app/automation/ArrowPuzzleQueries.h"
#include "app/automation/GameDriver.h"
#include "app/automation/ScreenPoint.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Bgame.h"

namespace automation {
namespace {

// The engine must have an InputSystem, as the pointer is used unchecked.
engine::InputSystem& Input(Game::GameApp& app) { return *app.engine().GetSystem<engine::InputSystem>(); }

// Ready for input, not yet walking and with an empty strip, where 0 marks a free slot. A played
// puzzle whose strip is still filled therefore does not count.
bool Fresh(const Game::Scene_Bgame& puzzle) {
    return puzzle.InitOkState && !puzzle.StartState &&
           std::all_of(puzzle.now_design.begin(), puzzle.now_design.end(), [](int d) { return d == 0; });
}

std::optional<engine::Vector2> PointOf(const engine::GameObject* object) {
    return object ? ScreenPointOf(*object) : std::nullopt;
}

}  // namespace

StepState ArrowPuzzleFinger::Advance(Game::GameApp& app) {
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app.framework());
    if (!puzzle) return StepState::Waiting;
    if (!planned_) {
        // Tested only until the plan is made, because the finger's own drags fill the strip and
        // end the freshness. A failed plan leaves planned_ false and is tried again at the next
        // call.
        if (!Fresh(*puzzle) || !Plan(app)) return StepState::Waiting;
        planned_ = true;
    }
    if (move_ < program_.size()) {
        DragStep(app);
        return StepState::Waiting;
    }
    // Press and release fall in separate calls, so a frame can pass between them.
    if (!startDown_) {
        TapStart(app);
        return StepState::Waiting;
    }
    if (puzzle->startBut) {
        if (std::optional<engine::Vector2> at = PointOf(puzzle->startBut->obj()))
            Input(app).PointerUp(GameDriver::kFinger, *at);
    }
    return StepState::Done;
}

// Relies on Advance having just found the running puzzle, so the pointer is not tested again.
bool ArrowPuzzleFinger::Plan(Game::GameApp& app) {
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app.framework());
    std::optional<std::vector<int>> program = ArrowPuzzleQueries::Solve(*puzzle);
    if (!program) {
        engine::Log::Warning("Arrow puzzle player: map {} has no program that reaches its goal", puzzle->gametypeindex);
        return false;
    }
    program_ = *program;
    return true;
}

void ArrowPuzzleFinger::DragStep(Game::GameApp& app) {
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app.framework());
    engine::InputSystem& input = Input(app);
    // A drag takes ten calls: the press at frame 0, moves at frames 1 to 8 and the release at
    // frame 9. A program of three arrows thus needs 30 calls when nothing has to be retried.
    if (frame_ == 0) {
        const int direction = program_[move_];
        // Directions count from 1 and buttons from 0, so direction 3 is taken from towardbut[2].
        const auto& button = puzzle->towardbut[size_t(direction - 1)];
        // With a strip of 1, 2, 0, 0 the first free slot is index 2. On a full strip find gives
        // the end, and the size test below guards the lookup.
        const auto free = std::find(puzzle->now_design.begin(), puzzle->now_design.end(), 0);
        const int slot = int(free - puzzle->now_design.begin());
        std::optional<engine::Vector2> from = PointOf(button ? button->obj() : nullptr);
        std::optional<engine::Vector2> to =
            PointOf(slot < int(puzzle->design_objlist.size()) ? puzzle->design_objlist[size_t(slot)].get() : nullptr);
        // Leaves frame_ at 0, so the same arrow is tried again at the next call.
        if (!from || !to) return;
        from_ = *from;
        to_ = *to;
        input.PointerDown(GameDriver::kFinger, from_);
    } else if (frame_ <= kDragFrames) {
        // Frame 4 of 8 gives 0.5, halfway; frame 8 gives exactly 1, so the finger is on the slot
        // before it lets go.
        const float t = float(frame_) / float(kDragFrames);
        input.PointerMove(GameDriver::kFinger, from_ + (to_ - from_) * t);
    } else {
        input.PointerUp(GameDriver::kFinger, to_);
        frame_ = 0;
        ++move_;
        // Returns past the increment below, so the next arrow starts at frame 0.
        return;
    }
    ++frame_;
}

void ArrowPuzzleFinger::TapStart(Game::GameApp& app) {
    Game::Scene_Bgame* puzzle = ArrowPuzzleQueries::Running(app.framework());
    std::optional<engine::Vector2> at = PointOf(puzzle->startBut ? puzzle->startBut->obj() : nullptr);
    // startDown_ stays false, so Advance comes back here until the button has a point on the
    // screen.
    if (!at) return;
    Input(app).PointerDown(GameDriver::kFinger, *at);
    startDown_ = true;
}

}  // namespace automation
