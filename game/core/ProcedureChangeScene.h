#pragma once
// The loading curtain between two scenes: sounds stopped, idle prompts off,
// the curtain up for at least its time (unscaled, so a paused game still
// changes scene), then the procedure the Scenes table names for the requested
// id. A request written meanwhile is the one followed.
#include "game/core/MyProcedureBase.h"

namespace Game {

class ProcedureChangeScene : public MyProcedureBase {
public:
    static constexpr float kPlainCurtainSeconds = 2;
    static constexpr float kNarratorCurtainSeconds = 4;

    void OnEnter(framework::ProcedureManager& owner) override;
    void OnUpdate(framework::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(framework::ProcedureManager& owner, bool isShutdown) override;

    float curtainSeconds() const { return showtimes; }
    float elapsedSeconds() const { return shart_times; }

private:
    void GoToRequestedScene(framework::ProcedureManager& owner);

    float showtimes = 1.5f;
    float shart_times = 0;
};

}  // namespace Game
