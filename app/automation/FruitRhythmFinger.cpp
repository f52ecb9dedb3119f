/*
 * Plays one round of the fruit game by pressing pieces near their marks. Each Advance() first
 * lifts the fingers of the frame before, then goes through both lanes, puts pieces that need no
 * more attention into handled_ and presses those Wanted() picks. handled_ and missed_ are not
 * reset, so each play needs a finger object of its own.
 */
#include "app/automation/FruitRhythmFinger.h"

#include <optional>

#include "app/automation/FruitRhythmQueries.h"
#include "app/automation/GameDriver.h"
#include "app/automation/ScreenPoint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Fgame.h"
#include "game/story/Fgameobj.h"

namespace automation {
namespace {

using Game::Scene_Fgame;

engine::InputSystem& Input(Game::GameApp& app) { return *app.engine().GetSystem<engine::InputSystem>(); }

bool PastItsMark(const Game::Fgameobj& piece) { return piece.transform()->localPosition().y < Game::Fgameobj::kMissedBelowY; }

}  // namespace

StepState FruitRhythmFinger::Advance(Game::GameApp& app) {
    // Done before the checks below, so that fingers also come up when the game has gone or has
    // moved on to another play.
    LiftAll(app);
    Scene_Fgame* game = FruitRhythmQueries::Running(app.framework());
    if (!game || game->gamenums != play_) return StepState::Waiting;
    for (const auto* lane : {&game->leftlist, &game->rightlist})
        for (const auto& weak : *lane) {
            const Game::Fgameobj* piece = weak.get();
            if (!piece || handled_.contains(piece->gameObject())) continue;
            if (!FruitRhythmQueries::Tappable(*piece)) {
                // An active piece that is not tappable has its tip showing and is finished with;
                // an inactive one is left out, so a later frame can still take it.
                if (piece->gameObject()->activeInHierarchy()) handled_.insert(piece->gameObject());
                continue;
            }
            // Pieces that slipped by count as handled too, or the total would fall short and the
            // step would not end.
            if (PastItsMark(*piece)) {
                handled_.insert(piece->gameObject());
                continue;
            }
            if (!Wanted(*piece)) continue;
            const std::optional<engine::Vector2> point = ScreenPointOf(*piece->gameObject());
            if (!point) continue;
            // A press that something over the chute took leaves the piece to the next frame's.
            if (missed_ && !missedPiece_) {
                missedPiece_ = piece->gameObject();
                handled_.insert(missedPiece_);
            }
            Press(app, *point);
        }
    // The launch count alone is not enough, as the last pieces may still be sliding. A press made
    // in this very call also holds Done back, so the next call can lift it.
    const bool allLaunched = game->showfoodnums >= Scene_Fgame::kItemsPerPlay && !game->launching;
    return allLaunched && int(handled_.size()) >= Scene_Fgame::kItemsPerPlay && down_.empty() ? StepState::Done
                                                                                              : StepState::Waiting;
}

// Not a plain test: it sets missed_ when it picks the piece to miss. With missOne_, a right-lane
// piece at distance 2.5 is taken at once, while one at 1.5 is refused as too near for a sure miss;
// after that the normal rule holds for both lanes.
bool FruitRhythmFinger::Wanted(const Game::Fgameobj& piece) {
    const float distance = Scene_Fgame::DistanceToMark(piece);
    if (missOne_ && !missed_ && piece.type == Scene_Fgame::kRight) {
        if (distance < kMissDistance) return false;
        missed_ = true;
        return true;
    }
    return distance < Scene_Fgame::kPerfectDistance;
}

// The point is stored with the finger because LiftAll() releases at the same place.
void FruitRhythmFinger::Press(Game::GameApp& app, engine::Vector2 point) {
    const int finger = GameDriver::kFinger + nextFinger_;
    nextFinger_ = (nextFinger_ + 1) % GameDriver::kMostFingers;
    Input(app).PointerDown(finger, point);
    down_.push_back({finger, point});
}

void FruitRhythmFinger::LiftAll(Game::GameApp& app) {
    for (const auto& [finger, point] : down_) Input(app).PointerUp(finger, point);
    down_.clear();
}

}  // namespace automation
