#pragma once
// The enforced rest: the rest screen over everything, every chapter's
// progress reset. The rest screen asks for the scene to go back to.
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureRest : public MyProcedureBase {
public:
    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;
};

}  // namespace Game
