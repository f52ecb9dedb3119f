/*
 * Gives three of the four registered screens a shared back button that opens the Loadui curtain.
 */
#include "game/ui/PlaceholderScreens.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(GameuiCon);
STORY_REGISTER_COMPONENT(PainuiCon);
STORY_REGISTER_COMPONENT(TheateruiCon);
STORY_REGISTER_COMPONENT(NonameuiCon);

void BackToMainCon::UIOpen(const std::any&) {
    // The controller can be opened repeatedly; without this flag each opening would bind another
    // click handler to the button.
    if (bound_) return;
    bound_ = true;
    const auto* list = GetComponent<UIGameObjList>();
    BindClick(list ? list->Get_GameObj(kBackButton) : nullptr, [this] { Back_click(); });
}

void BackToMainCon::Back_click() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->openui("Loadui", "loading", std::string("Main"));
}

}  // namespace Game
