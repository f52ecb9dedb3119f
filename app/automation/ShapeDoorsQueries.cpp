/*
 * Reads the shape doors game without changing it. Running finds the game through the shown scene
 * entity; Waiting and Report then work on the game they are handed. Numbers count from 0 inside
 * and from 1 in the report, where adding 1 also turns the game's -1 into 0 for none.
 */
#include "app/automation/ShapeDoorsQueries.h"

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/entity/Entity.h"
#include "game/games/Scene_Egame.h"

namespace automation {
namespace {

using Json = nlohmann::json;
using Game::Scene_Egame;

// A value outside the table becomes null instead of an index past its end.
Json ShapeName(int value) {
    return value >= 0 && value < Scene_Egame::kShapeCount ? Json(Scene_Egame::Shapes()[size_t(value)].skin) : Json(nullptr);
}

}  // namespace

// Null when no scene entity is shown, when it has no game object, or when that object carries no
// Scene_Egame.
Scene_Egame* ShapeDoorsQueries::Running(framework::Framework& fw) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
    engine::GameObject* root = scene ? scene->gameObject() : nullptr;
    return root ? root->GetComponent<Scene_Egame>() : nullptr;
}

// A character whose object is active but whose mesh renderer is switched off is not waiting.
// Without a mesh renderer the active object is enough.
bool ShapeDoorsQueries::Waiting(const Scene_Egame& game, int index) {
    const auto& niu = game.niuList[size_t(index)];
    if (!niu || !niu->gameObject()->activeInHierarchy()) return false;
    const auto* renderer = niu->gameObject()->GetComponent<engine::MeshRenderer>();
    return !renderer || renderer->enabled();
}

Json ShapeDoorsQueries::Report(const Scene_Egame& game) {
    Json doors = Json::array();
    for (int value : game.PicvalueList) doors.push_back({{"shape", ShapeName(value)}});
    Json characters = Json::array();
    // Stops at the shorter list, so an entry without its partner is left out.
    for (int i = 0; i < int(game.NiuvalueList.size()) && i < int(game.niuList.size()); ++i)
        characters.push_back({{"shape", ShapeName(game.NiuvalueList[size_t(i)])},
                              {"shown", Waiting(game, i)},
                              {"door", game.DoorFor(i) + 1}});
    // "carrying" follows isDrag and is 0 without it, whatever Drag_index still holds.
    return {{"ready", game.CanPickUp()},
            {"carrying", game.isDrag ? game.Drag_index + 1 : 0},
            {"target", game.door_Index + 1},
            {"entering", game.now_drag_ok},
            {"home", game.OkCounts},
            {"plays", game.gamenums},
            {"won", game.isSuccess},
            {"doors", std::move(doors)},
            {"characters", std::move(characters)}};
}

}  // namespace automation
