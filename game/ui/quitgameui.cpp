/*
 * Holds the game clock at zero while the quit question is open: UIOpen stops time and UIClose sets
 * it running at normal speed again. Cancel only asks the controller to close the form and leaves
 * the clock to UIClose.
 */
#include "game/ui/quitgameui.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(quitgameui);

void quitgameui::UIOpen(const std::any&) {
    // The buttons are bound on the first opening only; binding again each time would stack up
    // handlers.
    if (!bound_) {
        bound_ = true;
        const auto* list = GetComponent<UIGameObjList>();
        BindClick(list ? list->Get_GameObj(kYes) : nullptr, [this] { Yes_click(); });
        BindClick(list ? list->Get_GameObj(kCancel) : nullptr, [this] { Cancel_click(); });
    }
    engine::Time::set_timeScale(0);
}

void quitgameui::UIClose(bool, const std::any&) { engine::Time::set_timeScale(1); }

void quitgameui::Yes_click() {
    btn_sount();
    engine::Log::Info("quitgameui: the player chose to quit.");
    engine::Engine::Current().Quit();
}

void quitgameui::Cancel_click() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->closeui("quitgameui", std::string("Loaduidata"));
}

}  // namespace Game
