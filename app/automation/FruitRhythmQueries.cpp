/*
 * Reads the state of the fruit game for scripts and for the self-playing fingers, without changing
 * it. Running() finds the game component on the shown scene entity's own object; Report() and
 * Tappable() then read its lanes and pieces.
 */
#include "app/automation/FruitRhythmQueries.h"

#include <optional>

#include "app/automation/GameQueries.h"
#include "app/automation/ScreenPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "game/games/Scene_Fgame.h"
#include "game/story/Fgameobj.h"

namespace automation {
namespace {

using Json = nlohmann::json;
using Game::Scene_Fgame;

void AddShown(Json& pieces, const std::vector<engine::WeakRef<Game::Fgameobj>>& lane) {
    for (size_t i = 0; i < lane.size(); ++i) {
        const Game::Fgameobj* piece = lane[i].get();
        // Dead references and hidden pieces are skipped but still counted: if entry 0 is hidden,
        // the next piece is reported with index 1, its true place in the lane.
        if (!piece || !piece->gameObject()->activeInHierarchy()) continue;
        // A piece that no camera shows stays in the report, with a null screen position.
        const std::optional<engine::Vector2> screen = ScreenPointOf(*piece->gameObject());
        pieces.push_back({{"lane", piece->type},
                          {"index", i},
                          {"screen", screen ? Json::array({screen->x, screen->y}) : Json(nullptr)},
                          {"mark", Scene_Fgame::DistanceToMark(*piece)},
                          {"tip", piece->transform()->childCount() > 0}});
    }
}

}  // namespace

Scene_Fgame* FruitRhythmQueries::Running(framework::Framework& fw) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
    engine::GameObject* root = scene ? scene->gameObject() : nullptr;
    return root ? root->GetComponent<Scene_Fgame>() : nullptr;
}

// A tip is a child object of its piece, so a piece without children shows none.
bool FruitRhythmQueries::Tappable(const Game::Fgameobj& piece) {
    return piece.gameObject()->activeInHierarchy() && piece.transform()->childCount() == 0;
}

Json FruitRhythmQueries::Report(const Scene_Fgame& game) {
    Json pieces = Json::array();
    // The left lane goes in first, so the pieces are ordered by lane and not by their distance to
    // the mark.
    AddShown(pieces, game.leftlist);
    AddShown(pieces, game.rightlist);
    return {{"launching", game.launching},
            {"plays", game.gamenums},
            {"launched", game.showfoodnums},
            {"perfect", game.WinCount},
            {"pieces", std::move(pieces)}};
}

}  // namespace automation
