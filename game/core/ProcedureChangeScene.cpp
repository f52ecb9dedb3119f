/*
 * Bridges two scenes: entering silences the old one and raises the curtain, updates count real
 * time, and the scene id requested when the time is up selects the next procedure from the Scenes
 * table. An id without a row, or a row naming an unknown procedure, leads to ProcedureStart
 * instead. Leaving closes the old forms and runs CommDo.
 */
#include "game/core/ProcedureChangeScene.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/base/BaseSettings.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/ProcedureStart.h"
#include "game/ui/UIController.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

void ProcedureChangeScene::OnEnter(framework::ProcedureManager&) {
    GameSound::StopAll();
    if (Donothing_Tips* idle = GameEntry::Donothing_tips())
        idle->Check(false);
    else
        engine::Log::Warning("ProcedureChangeScene: there is no idle prompt service to switch off");
    UIController::init()->openui("Loadui", "loading", std::string("Loadui"));
    shart_times = 0;
    showtimes = GameEntry::loaduiType() == 1 ? kNarratorCurtainSeconds : kPlainCurtainSeconds;
    if (GameEntry::Base()->gameSpeed() != 1) GameEntry::Base()->set_gameSpeed(1);
}

void ProcedureChangeScene::OnUpdate(framework::ProcedureManager& owner, float, float realElapsed) {
    shart_times += realElapsed;
    // The time must be exceeded, not just reached: with 2 s and frames of 0.5 s, the fourth frame
    // makes 2.0 and still waits, the fifth moves on.
    if (shart_times <= showtimes) return;
    GoToRequestedScene(owner);
}

void ProcedureChangeScene::GoToRequestedScene(framework::ProcedureManager& owner) {
    const int sceneId = GameEntry::ChangeSceneId();
    engine::Log::Info("ProcedureChangeScene--OnUpdate--:{}", sceneId);
    const DRScenes* row = DataTableExtension::GetDataRow<DRScenes>(sceneId);
    if (!row) {
        owner.ChangeState<ProcedureStart>();
        return;
    }
    // The table is the game's own data, but a misspelt name would otherwise
    // hold the curtain up for good.
    if (!owner.Has(row->Procedure)) {
        engine::Log::Error("Scene {} names the procedure '{}', which does not exist; going to the start screen",
                           sceneId, row->Procedure);
        owner.ChangeState<ProcedureStart>();
        return;
    }
    // Must come before ChangeState, because the next procedure's Enter takes its id from here.
    owner.data().Set<int>(kNextId, sceneId);
    owner.ChangeState(row->Procedure);
}

void ProcedureChangeScene::OnLeave(framework::ProcedureManager&, bool) {
    UIController::init()->closeAllui_default();
    CommDo();
}

}  // namespace Game
