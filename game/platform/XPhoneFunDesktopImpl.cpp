#include "game/platform/XPhoneFunDesktopImpl.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIController.h"

namespace Game {

void XPhoneFunDesktopImpl::AskToQuit() {
    UIController* ui = UIController::init();
    if (!ui) {
        engine::Log::Warning("There is no UI to ask whether to quit; the game goes on");
        return;
    }
    // A second close or Back while the question is up (or on its way) asks nothing more.
    const std::string asset = AssetUtility::GetUIFormAsset(kQuitDialog);
    if (framework::UIManager* forms = GameEntry::UI()) {
        const framework::UIForm* form = forms->GetUIForm(asset);
        if ((form && form->visible()) || forms->IsLoadingUIForm(asset)) return;
    }
    ui->openui(kQuitDialog, kQuitDialogGroup, std::string("Loaduidata"));
}

}  // namespace Game
