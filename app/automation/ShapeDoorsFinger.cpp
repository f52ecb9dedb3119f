/*
 * Carries one character to a door by sending one pointer event per frame. Advance goes through
 * three stages kept in chosen_ and released_: Choose fixes both ends of the drag, DragStep plays
 * it, and then the game's own isDrag tells when the drop is settled. The flags are never reset, so
 * each carry needs a new object.
 */
#include "app/automation/ShapeDoorsFinger.h"

#include <optional>

#include "app/automation/GameDriver.h"
#include "app/automation/ScreenPoint.h"
#include "app/automation/ShapeDoorsQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Egame.h"

namespace automation {
namespace {

using Game::Scene_Egame;

// A character is taken once it has grown to its full size.
constexpr float kGrownScale = 1.39f;

engine::InputSystem& Input(Game::GameApp& app) { return *app.engine().GetSystem<engine::InputSystem>(); }

std::optional<engine::Vector2> PointOf(const engine::GameObject* object) {
    return object ? ScreenPointOf(*object) : std::nullopt;
}

// The slot may be empty, which counts as not grown; the index itself must be in range.
bool Grown(const Scene_Egame& game, int character) {
    const auto& niu = game.niuList[size_t(character)];
    return niu && niu->transform()->localScale().x >= kGrownScale;
}

}  // namespace

StepState ShapeDoorsFinger::Advance(Game::GameApp& app) {
    Scene_Egame* game = ShapeDoorsQueries::Running(app.framework());
    if (!game) return StepState::Waiting;
    // A failed choice is tried again on the next frame. A successful one sends nothing yet: the
    // press goes out on the next call.
    if (!chosen_) {
        chosen_ = Choose(app);
        return StepState::Waiting;
    }
    if (!released_) {
        DragStep(app);
        return StepState::Waiting;
    }
    return game->isDrag ? StepState::Waiting : StepState::Done;
}

// Takes the lowest-numbered character that is waiting and fully grown. Both ends are stored
// together, and only when both have a screen point, so a drag never starts without a place to go.
bool ShapeDoorsFinger::Choose(Game::GameApp& app) {
    Scene_Egame* game = ShapeDoorsQueries::Running(app.framework());
    if (!game->CanPickUp()) return false;
    for (int c = 0; c < Scene_Egame::kPairs; ++c) {
        if (!ShapeDoorsQueries::Waiting(*game, c) || !Grown(*game, c)) continue;
        int door = game->DoorFor(c);
        // The next door serves as the wrong one, wrapping round: with four pairs, door 3 becomes
        // door 0.
        if (wrong_) door = (door + 1) % Scene_Egame::kPairs;
        const auto& target = door >= 0 ? game->doorList[size_t(door)] : nullptr;
        std::optional<engine::Vector2> from = PointOf(game->niuList[size_t(c)]->gameObject());
        std::optional<engine::Vector2> to = PointOf(target ? target->gameObject() : nullptr);
        if (!from || !to) return false;
        from_ = *from;
        to_ = *to;
        return true;
    }
    return false;
}

// Frame 0 presses, frames 1 to 12 move and frame 13 lets go, so a carry takes 14 calls. At frame 6
// the finger is halfway (t = 0.5); at frame 12 t is 1, so it is already on the door before it
// lifts.
void ShapeDoorsFinger::DragStep(Game::GameApp& app) {
    engine::InputSystem& input = Input(app);
    if (frame_ == 0) {
        input.PointerDown(GameDriver::kFinger, from_);
    } else if (frame_ <= kDragFrames) {
        const float t = float(frame_) / float(kDragFrames);
        input.PointerMove(GameDriver::kFinger, from_ + (to_ - from_) * t);
    } else {
        input.PointerUp(GameDriver::kFinger, to_);
        released_ = true;
    }
    ++frame_;
}

}  // namespace automation
