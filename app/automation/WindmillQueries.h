#pragma once
// What a script asks about chapter D's windmill game: the running game and
// where its play stands (how many windmills, how many spun, whether the
// voice trigger listens, whether the tap button shows, what is left to blow away).
#include <nlohmann/json.hpp>

namespace framework {
class Framework;
}

namespace Game {
class Scene_Dgame;
}

namespace automation {

class WindmillQueries {
public:
    // The windmill game of the shown scene entity, or null.
    static Game::Scene_Dgame* Running(framework::Framework& fw);
    // {"ready", "listening", "spinning", "windmills", "spun", "plays", "microphone",
    //  "tapButton", "roomNoise", "left"}.
    static nlohmann::json Report(const Game::Scene_Dgame& game);
};

}  // namespace automation
