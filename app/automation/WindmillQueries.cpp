/*
 * Finds the windmill game in the shown scene and describes its state as JSON. Neither function
 * keeps anything, so an answer holds for the moment of the call.
 */
#include "app/automation/WindmillQueries.h"

#include <algorithm>

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/games/Scene_Dgame.h"

namespace automation {

// A missing scene entity, root object or component each gives null instead of a dereference.
Game::Scene_Dgame* WindmillQueries::Running(framework::Framework& fw) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
    engine::GameObject* root = scene ? scene->gameObject() : nullptr;
    return root ? root->GetComponent<Game::Scene_Dgame>() : nullptr;
}

nlohmann::json WindmillQueries::Report(const Game::Scene_Dgame& game) {
    // Empty slots and inactive objects in delobj are not counted as left. Below, a negative
    // roomNoise is reported as JSON null.
    const auto left = std::count_if(game.delobj.begin(), game.delobj.end(), [](const auto& obj) { return obj && obj->activeSelf(); });
    return {
        {"ready", game.ready},
        {"listening", game.Listening()},
        {"spinning", game.DoState},
        {"windmills", game.NeedNums},
        {"spun", game.HasNums},
        {"plays", game.gamenums},
        {"microphone", game.HasMicro},
        {"tapButton", game.TapButtonShown()},
        {"roomNoise", game.roomNoise < 0 ? nlohmann::json() : nlohmann::json(game.roomNoise)},
        {"left", int(left)},
    };
}

}  // namespace automation
