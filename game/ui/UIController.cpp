/*
 * Opens and closes forms by name and remembers the ones that have been opened. A name becomes an
 * asset path, which the UI manager uses to find an existing form; only when there is none does it
 * create one. Existing forms have their logic's open and close steps called directly. Those open
 * steps report back through AddList, which fills the list that closing the default group walks.
 */
#include "game/ui/UIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIConBase.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(UIController);

namespace {
framework::UIManager* UIService() {
    framework::UIManager* ui = GameEntry::UI();
    if (!ui) engine::Log::Error("There is no UI service; screens can not be opened or closed.");
    return ui;
}
}  // namespace

UIController* UIController::init() {
    if (_inst) return _inst.get();
    engine::GameObject* host = GameEntry::UIObject();
    if (!host) {
        engine::Log::Error("UIController: there is no UI object to live on yet.");
        return nullptr;
    }
    _inst = host->GetOrAddComponent<UIController>();
    return _inst.get();
}

void UIController::Start() { _inst = this; }

// Clears the shared reference only if it points here, so destroying a spare instance leaves the
// current one reachable.
void UIController::OnDestroy() {
    if (_inst.get() == this) _inst.reset();
}

void UIController::openui(std::string_view resname, std::string_view groupname, const std::any& userdata) {
    framework::UIManager* ui = UIService();
    if (!ui) return;
    const std::string path = AssetUtility::GetUIFormAsset(resname);
    framework::UIForm* form = ui->GetUIForm(path);
    if (!form) {
        ui->OpenUIForm(path, std::string(groupname), userdata, std::string(UIGameObjList::kTypeName));
        return;
    }
    // Opening a form that is already showing would run its open step twice without a close
    // between, so the call is only logged.
    if (form->visible()) {
        engine::Log::Warning("界面已经在显示了，重复调用显示{}", resname);
        return;
    }
    form->logic()->OnOpen(userdata);
}

void UIController::closeui(std::string_view resname, const std::any& userdata) {
    framework::UIManager* ui = UIService();
    if (!ui) return;
    framework::UIForm* form = ui->GetUIForm(AssetUtility::GetUIFormAsset(resname));
    // A hidden form is skipped, so its close step does not run a second time. The false marks an
    // ordinary close, not a shutdown.
    if (form && form->visible()) form->logic()->OnClose(false, userdata);
}

bool UIController::IsShowing(std::string_view resname) const {
    // Asks for the service directly, so a missing one simply means "not showing" and logs no
    // error.
    framework::UIManager* ui = GameEntry::UI();
    framework::UIForm* form = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(resname)) : nullptr;
    return form && form->visible();
}

void UIController::closeAllui_default() {
    framework::UIManager* ui = UIService();
    if (!ui) return;
    for (const auto& [serial, data] : winList) {
        // Entries outlive their forms, so a serial id may no longer find one.
        framework::UIForm* form = ui->GetUIForm(serial);
        if (form && form->visible() && form->group()->name() == kDefaultGroup) form->logic()->OnClose(false, {});
    }
}

void UIController::AddList(framework::UIForm* form) {
    if (!form || winList.count(form->serialId())) return;
    auto* logic = dynamic_cast<UIGameObjList*>(form->logic());
    // The controller is read from the form logic here, so it must be bound before this call, as
    // UIGameObjList::OnOpen does.
    winList[form->serialId()] = OpenUIData{form->serialId(), logic ? logic->Con.get() : nullptr};
}

}  // namespace Game
