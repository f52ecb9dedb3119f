#pragma once
// The start screen, scene 1. Every entry resets the chapters' progress and
// restarts the play-time count.
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureStart : public MyProcedureBase {
public:
    static constexpr int kSceneId = 1;

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
};

}  // namespace Game
