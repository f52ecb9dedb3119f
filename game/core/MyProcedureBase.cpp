/*
 * Drives the hand-over between scenes that the procedures share, steered by fields on GameEntry.
 * Enter makes the current and the requested scene id equal; after that, CheckState takes a
 * difference between them as a request. The two subscription helpers keep their tokens as members,
 * with 0 meaning that nothing is subscribed.
 */
#include "game/core/MyProcedureBase.h"

#include <string>

#include "framework/entity/EntityEvents.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/ui/UIFormEvents.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/ProcedureChangeScene.h"
#include "game/core/ProcedureRest.h"
#include "game/ui/UIController.h"

namespace Game {

// isDelScene works as a one-time exception: if it was set to false, this call leaves the entities
// standing and sets it back to true, so the next call hides them again.
void MyProcedureBase::CommDo() {
    GameEntry::init()->ReSetMainCamera();
    GameSound::StopAll();
    if (GameEntry::isDelScene()) {
        GameEntry::Entity()->HideAllLoadingEntities();
        GameEntry::Entity()->HideAllLoadedEntities();
    }
    GameEntry::set_isDelScene(true);
}

void MyProcedureBase::Enter(framework::ProcedureManager& owner) {
    const int sceneId = owner.data().Get<int>(kNextId);
    GameEntry::set_NowSceneId(sceneId);
    GameEntry::set_ChangeSceneId(sceneId);
    const DRScenes* row = DataTableExtension::GetDataRow<DRScenes>(sceneId);
    if (row && row->IsStory == 1) UIController::init()->openui("Storyui", "default", std::string("Storyui-data"));
}

void MyProcedureBase::CheckState(framework::ProcedureManager& owner) {
    // The flag is cleared before leaving, or the next check would start the change again. It lets
    // a scene be entered anew while both ids are equal.
    if (GameEntry::ChangeScene()) {
        GameEntry::set_ChangeScene(false);
        owner.ChangeState<ProcedureChangeScene>();
    } else if (GameEntry::ChangeSceneId() != GameEntry::NowSceneId()) {
        owner.ChangeState<ProcedureChangeScene>();
    } else if (GameEntry::ChangeRest()) {
        // The way to the rest does not pass through ProcedureChangeScene, whose OnLeave does this
        // clean-up, so it is done here.
        UIController::init()->closeAllui_default();
        CommDo();
        GameEntry::set_ChangeRest(false);
        owner.ChangeState<ProcedureRest>();
    }
}

void MyProcedureBase::SubscribeShowEntitySuccess() {
    // A show that failed left its subscription; one is enough.
    if (showEntitySuccess_ != 0) return;
    showEntitySuccess_ = GameEntry::Event()->Subscribe<framework::ShowEntitySuccessEventArgs>(
        [this](const void* sender, const framework::ShowEntitySuccessEventArgs& e) { ShowEntitySuccess(sender, e); });
}

void MyProcedureBase::ShowEntitySuccess(const void*, const framework::ShowEntitySuccessEventArgs&) {
    GameEntry::Event()->Unsubscribe(showEntitySuccess_);
    showEntitySuccess_ = 0;
}

// The form's path is worked out once and compared with each failure, so failures of other forms
// pass by.
void MyProcedureBase::ReactToFormFailure(std::string_view resname, std::function<void()> react) {
    if (formFailure_ != 0) return;
    formFailure_ = GameEntry::Event()->Subscribe<framework::OpenUIFormFailureEventArgs>(
        [path = AssetUtility::GetUIFormAsset(resname), react = std::move(react)](
            const void*, const framework::OpenUIFormFailureEventArgs& e) {
            if (e.assetName == path) react();
        });
}

}  // namespace Game
