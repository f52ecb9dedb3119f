#pragma once
// A chapter story or mini-game: it takes its scene id from the scene change,
// shows the scene's entity (whose logic attaches the scene script) and checks
// every frame for the next request. The twelve scene procedures differ only
// in their entity id and asset, so one class serves them all, registered
// under each procedure's name.
#include <string>

#include "game/core/MyProcedureBase.h"

namespace Game {

class SceneProcedure : public MyProcedureBase {
public:
    static constexpr const char* kEntityLogic = "EntityBase";
    static constexpr const char* kEntityGroup = "default";

    SceneProcedure(int entityId, std::string assetName) : entityId_(entityId), assetName_(std::move(assetName)) {}

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;

    int entityId() const { return entityId_; }
    const std::string& assetName() const { return assetName_; }

private:
    int entityId_;
    std::string assetName_;
};

}  // namespace Game
