#pragma once
// What a script asks about chapter F's fruit game: the running game, and the
// pieces sliding down its chutes as the child sees them (where each is on the
// screen, how far from its chute's mark, whether a tip shows on it).
#include <nlohmann/json.hpp>

namespace framework {
class Framework;
}

namespace Game {
class Fgameobj;
class Scene_Fgame;
}  // namespace Game

namespace automation {

class FruitRhythmQueries {
public:
    // The game of the shown scene entity, or null.
    static Game::Scene_Fgame* Running(framework::Framework& fw);
    // {"launching", "plays", "launched", "perfect",
    //  "pieces": [{"lane", "index", "screen", "mark", "tip"}]}: the pieces
    // shown now, lanes 1 left and 2 right, indices from 0 on each chute.
    static nlohmann::json Report(const Game::Scene_Fgame& game);
    // A piece on its way down with no tip showing: a tap on it is judged.
    static bool Tappable(const Game::Fgameobj& piece);
};

}  // namespace automation
