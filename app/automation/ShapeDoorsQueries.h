#pragma once
// What a script asks about chapter E's shape doors: the running game, and
// its doors and characters as the child sees them (the shape on each door,
// the shape each character wears, which are home), with the door each
// character belongs to.
#include <nlohmann/json.hpp>

namespace framework {
class Framework;
}

namespace Game {
class Scene_Egame;
}

namespace automation {

class ShapeDoorsQueries {
public:
    // The game of the shown scene entity, or null.
    static Game::Scene_Egame* Running(framework::Framework& fw);
    // {"ready", "carrying", "target", "entering", "home", "plays", "won",
    //  "doors": [{"shape"}], "characters": [{"shape", "shown", "door"}]};
    // characters and doors count from 1, as their names and `carry` do; 0 is
    // none. A character is carried from its pick-up until it is back in its
    // place or its door has opened.
    static nlohmann::json Report(const Game::Scene_Egame& game);
    // Whether character `index` (0 to 3) stands in its place, to be picked up.
    static bool Waiting(const Game::Scene_Egame& game, int index);
};

}  // namespace automation
