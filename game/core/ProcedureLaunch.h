#pragma once
// The entrance of the flow: it moves on to the loading at once.
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureLaunch : public MyProcedureBase {
public:
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
};

}  // namespace Game
