/*
 * Stands between a game script and the services around it, and carries on when one is missing.
 * Callbacks handed to the idle prompt and the win screen hold the game weakly, so they do nothing
 * once it is gone. OpenWinScreen builds one list and gives a copy to the failure watch and another
 * to the screen, so the game can be called back whether the screen opens or not. winScreenWatch_
 * holds the watch's subscription, which OnDestroy drops.
 */
#include "game/games/MiniGameComm.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/ui/UIFormEvents.h"
#include "game/core/AssetUtility.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/story/GameCamera.h"
#include "game/story/GameObjList.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

void MiniGameComm::Start() {
    CloseCurtain();
    HideChapterButtons();
    StartGame();
}

// A derived class that overrides OnDestroy has to call this one, or the failure handler stays
// subscribed.
void MiniGameComm::OnDestroy() { StopWatchingWinScreen(); }

void MiniGameComm::CloseCurtain() {
    if (UIController* ui = UIController::init()) ui->closeui("Loadui", std::string("Loaduidata"));
}

void MiniGameComm::HideChapterButtons() {
    if (StoryuiCon* hud = StoryuiCon::init.get())
        hud->showlastandnextbut(false);
    else
        engine::Log::Warning("{}: there is no story HUD to hide the chapter buttons from", name());
}

void MiniGameComm::StartIdlePrompt(float seconds, std::function<void()> onIdle) {
    Donothing_Tips* tips = GameEntry::Donothing_tips();
    if (!tips) {
        engine::Log::Warning("{}: there is no idle prompt service; the child is not reminded what to do", name());
        return;
    }
    Donothing_Tips_List registration;
    registration.timespan = seconds;
    registration.callback = [self = engine::WeakRef<MiniGameComm>(this), onIdle = std::move(onIdle)](
                                const Donothing_Tips_List&) {
        if (self && onIdle) onIdle();
    };
    tips->Check(true, std::move(registration));
}

void MiniGameComm::StopIdlePrompt() {
    if (Donothing_Tips* tips = GameEntry::Donothing_tips()) tips->Check(false);
}

void MiniGameComm::RecordWin() {
    if (SettingCon* settings = SettingCon::init()) settings->SetStoryState(Constant::StoryState::GameBack);
}

void MiniGameComm::OpenWinScreen(std::string_view gameName, gamewinui_calback onClosed, std::vector<std::any> more) {
    gamewinui_calback guarded = [self = engine::WeakRef<MiniGameComm>(this),
                                 onClosed = std::move(onClosed)](std::vector<std::any>& list) {
        if (self && onClosed) onClosed(list);
    };
    // The order is fixed: CallBack looks for the callback at index 1, and the entries of `more`
    // begin at index 2.
    std::vector<std::any> list{std::string(gameName), std::move(guarded)};
    for (std::any& entry : more) list.push_back(std::move(entry));
    UIController* ui = GameEntry::UI() ? UIController::init() : nullptr;
    if (!ui) {
        engine::Log::Error("{}: there is no UI service to open '{}'; the game goes on without it", name(), kWinScreen);
        CallBack(std::move(list));
        return;
    }
    // Subscribed before the open request, so a failure raised during openui itself is caught too.
    WatchWinScreen(list);
    ui->openui(kWinScreen, kWinScreenGroup, std::any(list));
}

void MiniGameComm::PinToScreenEdges(std::initializer_list<int> raised, std::initializer_list<int> lowered) {
    auto* list = GetComponent<GameObjList>();
    if (!list) return;
    // With a fitted size of 4 the raised entries gain 1 in local y and the lowered ones lose 1; a
    // size above 5 reverses both directions. The shift is added to the current position, so a
    // second call moves everything again.
    const float rise = GameCamera::kDesignSize - GameCamera::FittedSize();
    auto move = [list](int entry, float by) {
        engine::GameObject* obj = list->Get_GameObj(entry);
        if (!obj) return;
        engine::Vector3 p = obj->transform()->localPosition();
        p.y += by;
        obj->transform()->SetLocalPosition(p);
    };
    for (int entry : raised) move(entry, rise);
    for (int entry : lowered) move(entry, -rise);
}

void MiniGameComm::WatchWinScreen(const std::vector<std::any>& list) {
    StopWatchingWinScreen();
    framework::EventBus* events = GameEntry::Event();
    if (!events) {
        engine::Log::Warning("{}: there is no event service to tell whether '{}' opens", name(), kWinScreen);
        return;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(kWinScreen);
    winScreenWatch_ = events->Subscribe<framework::OpenUIFormFailureEventArgs>(
        [self = engine::WeakRef<MiniGameComm>(this), asset, list](const void*, const framework::OpenUIFormFailureEventArgs& e) {
            // The event can report failures of other forms too, so only the win screen's own asset
            // name counts.
            if (!self || e.assetName != asset) return;
            engine::Log::Error("{}: '{}' could not be opened ({}); the game goes on without it", self->name(), kWinScreen,
                               e.errorMessage);
            // Unsubscribing lets go of this handler and the list it holds.
            std::vector<std::any> kept = list;
            self->StopWatchingWinScreen();
            CallBack(std::move(kept));
        });
}

void MiniGameComm::StopWatchingWinScreen() {
    // Token 0 stands for no subscription, so this may be called any number of times.
    if (!winScreenWatch_) return;
    if (framework::EventBus* events = GameEntry::Event()) events->Unsubscribe(winScreenWatch_);
    winScreenWatch_ = 0;
}

void MiniGameComm::CallBack(std::vector<std::any> list) {
    // The pointer form of any_cast gives null instead of throwing when entry 1 is not a
    // gamewinui_calback. The list must have at least two entries; the one OpenWinScreen builds
    // does.
    if (auto* onClosed = std::any_cast<gamewinui_calback>(&list[1])) (*onClosed)(list);
}

}  // namespace Game
