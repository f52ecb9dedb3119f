#pragma once
// The logo screen. The screen itself says when its time is over (gotoStart).
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureLogo : public MyProcedureBase {
public:
    void OnEnter(framework::ProcedureManager& owner) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;
    // On to the start screen; nothing while the logo is not the running procedure.
    void gotoStart();

private:
    framework::ProcedureManager* procedureOwner_ = nullptr;
};

}  // namespace Game
