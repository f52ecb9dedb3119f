/*
 * Opens the rest screen and resets the chapter states on entry, then runs the shared scene check
 * each frame until a request leads away, closing the screen on leaving.
 */
#include "game/core/ProcedureRest.h"

#include <string>

#include "game/core/SettingCon.h"
#include "game/ui/UIController.h"

namespace Game {

void ProcedureRest::OnEnter(framework::ProcedureManager&) {
    UIController::init()->openui("Restui", "alert", std::string());
    SettingCon::init()->ResetStoryState();
}

void ProcedureRest::OnUpdate(framework::ProcedureManager& owner, float, float) { CheckState(owner); }

void ProcedureRest::OnLeave(framework::ProcedureManager&, bool) {
    UIController::init()->closeui("Restui", std::string("Restui"));
}

}  // namespace Game
