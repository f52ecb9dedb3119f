/*
 * Leaves for ProcedureLoad on its first update, with no work of its own.
 */
#include "game/core/ProcedureLaunch.h"

#include "framework/procedure/ProcedureManager.h"
#include "game/core/ProcedureLoad.h"

namespace Game {

void ProcedureLaunch::OnUpdate(framework::ProcedureManager& owner, float, float) {
    owner.ChangeState<ProcedureLoad>();
}

}  // namespace Game
