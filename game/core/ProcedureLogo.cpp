/*
 * Opens the logo form and leaves for the start screen when gotoStart is called. procedureOwner_ is
 * set only between OnEnter and OnLeave, and so doubles as the sign that the logo is running.
 */
#include "game/core/ProcedureLogo.h"

#include "engine/core/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/core/ProcedureStart.h"
#include "game/ui/UIController.h"

namespace Game {

void ProcedureLogo::OnEnter(framework::ProcedureManager& owner) {
    // Set before the form is opened, because a failure handler run during that call needs it.
    procedureOwner_ = &owner;
    // Without its screen nothing would ever call gotoStart.
    ReactToFormFailure("Logoui", [this] {
        engine::Log::Error("ProcedureLogo: the logo screen can not be shown; on to the start screen.");
        gotoStart();
    });
    UIController::init()->openui("Logoui", "default", this);
}

void ProcedureLogo::OnLeave(framework::ProcedureManager&, bool) { procedureOwner_ = nullptr; }

void ProcedureLogo::gotoStart() {
    if (!procedureOwner_) {
        engine::Log::Warning("ProcedureLogo.gotoStart: the logo is not running");
        return;
    }
    procedureOwner_->ChangeState<ProcedureStart>();
}

}  // namespace Game
