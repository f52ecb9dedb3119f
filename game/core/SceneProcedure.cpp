#include "game/core/SceneProcedure.h"

#include "framework/entity/EntityManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"

namespace Game {

void SceneProcedure::OnEnter(framework::ProcedureManager& owner) {
    Enter(owner);
    GameEntry::Entity()->ShowEntity(entityId_, kEntityLogic, AssetUtility::GetEntityAsset(assetName_), kEntityGroup);
    SubscribeShowEntitySuccess();
}

void SceneProcedure::OnUpdate(framework::ProcedureManager& owner, float, float) { CheckState(owner); }

}  // namespace Game
