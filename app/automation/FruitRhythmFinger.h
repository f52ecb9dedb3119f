#pragma once
// The self-playing player's fingers on chapter F's fruit game: before every
// frame they look at the pieces on the chutes and come down on each one that
// is near its mark, a finger a piece, so two pieces at their marks at once
// are tapped together; each finger lifts on the next frame, and a piece is
// pressed again on every frame near its mark until its tip shows. Asked to miss,
// they tap the first piece of the right chute early, well away from its
// mark, and leave it to fall away. Done once all ten pieces of the play have
// been tapped, or have gone past untapped.
#include <set>
#include <utility>
#include <vector>

#include "app/automation/PlayStep.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Game {
class Fgameobj;
}

namespace automation {

class FruitRhythmFinger {
public:
    // A piece this far from its mark, or farther, is tapped to miss.
    static constexpr float kMissDistance = 2;

    FruitRhythmFinger(int play, bool missOne) : play_(play), missOne_(missOne) {}

    // Called before every frame: lifts last frame's fingers, presses new ones, or Done.
    StepState Advance(Game::GameApp& app);

private:
    // Whether the piece should be pressed now.
    bool Wanted(const Game::Fgameobj& piece);
    void Press(Game::GameApp& app, engine::Vector2 point);
    void LiftAll(Game::GameApp& app);

    int play_;
    bool missOne_;
    bool missed_ = false;
    const engine::GameObject* missedPiece_ = nullptr;
    // Pieces tapped (their tip showed), gone past their marks, or missed on purpose.
    std::set<const engine::GameObject*> handled_;
    // Fingers take turns, so one lifted this frame is not pressed again in it.
    int nextFinger_ = 0;
    std::vector<std::pair<int, engine::Vector2>> down_;
};

}  // namespace automation
