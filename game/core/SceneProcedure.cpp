/*
 * Shows one entity for the current scene and watches over it until another scene is asked for.
 * Three guards (a failed entity, a curtain up too long, the Back key without a HUD) end in GoHome,
 * which merely writes the start scene's id. CheckState, last in OnUpdate, sees that id differ and
 * makes the change in the same frame.
 */
#include "game/core/SceneProcedure.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/entity/EntityEvents.h"
#include "framework/entity/EntityManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/ProcedureStart.h"
#include "game/ui/UIController.h"

namespace Game {

void SceneProcedure::OnEnter(framework::ProcedureManager& owner) {
    // The same object can be entered again, so what the last visit left behind has to go.
    failure_.clear();
    curtainSeconds_ = 0;
    goingHome_ = false;
    Enter(owner);
    // Subscribed before the entity is requested, so a failure reported during that call is not
    // missed.
    showEntityFailure_ = GameEntry::Event()->Subscribe<framework::ShowEntityFailureEventArgs>(
        [this](const void*, const framework::ShowEntityFailureEventArgs& e) { OnShowEntityFailure(e); });
    GameEntry::Entity()->ShowEntity(entityId_, kEntityLogic, AssetUtility::GetEntityAsset(assetName_), kEntityGroup);
    SubscribeShowEntitySuccess();
}

void SceneProcedure::OnUpdate(framework::ProcedureManager& owner, float, float realElapsed) {
    if (!failure_.empty()) GoHome(failure_);
    WatchCurtain(realElapsed);
    GuardBackWithoutHud();
    CheckState(owner);
}

void SceneProcedure::OnLeave(framework::ProcedureManager&, bool) {
    GameEntry::Event()->Unsubscribe(showEntityFailure_);
    showEntityFailure_ = 0;
}

// The failure arrives inside the asset loader's update; the scene is left from this procedure's own.
void SceneProcedure::OnShowEntityFailure(const framework::ShowEntityFailureEventArgs& e) {
    if (e.entityId != entityId_) return;
    failure_ = fmt::format("scene {} could not be shown: '{}' failed ({})", GameEntry::NowSceneId(), e.assetName,
                           e.errorMessage);
}

void SceneProcedure::WatchCurtain(float realElapsed) {
    UIController* ui = UIController::init();
    if (!ui || !ui->IsShowing("Loadui")) return;
    // Adds up only the frames in which the curtain is showing, on top of the time
    // ProcedureChangeScene already waited. The sum is kept when the curtain goes down.
    curtainSeconds_ += realElapsed;
    if (curtainSeconds_ <= kSceneReadySeconds) return;
    GoHome(fmt::format("scene {} ('{}') kept the curtain up for more than {} s; see the failures above",
                       GameEntry::NowSceneId(), AssetUtility::GetEntityAsset(assetName_), kSceneReadySeconds));
}

void SceneProcedure::GuardBackWithoutHud() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const DRScenes* row = DataTableExtension::GetDataRow<DRScenes>(GameEntry::NowSceneId());
    UIController* ui = UIController::init();
    // A scene outside the story is left alone, and where the HUD is showing the key is left to it.
    if (!row || row->IsStory != 1 || (ui && ui->IsShowing("Storyui"))) return;
    GoHome(fmt::format("the Back key in scene {}, which has no story HUD (Storyui) to lead home",
                       GameEntry::NowSceneId()));
}

void SceneProcedure::GoHome(const std::string& why) {
    // failure_ stays filled, so OnUpdate can call this again; only the first call logs and writes
    // the id.
    if (goingHome_) return;
    goingHome_ = true;
    engine::Log::Error("{}; back to the start screen.", why);
    GameEntry::set_ChangeSceneId(ProcedureStart::kSceneId);
}

}  // namespace Game
