/*
 * Opens, closes, shows and hides a form by switching its object's active state and the two flags
 * behind visible().
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/GameObject.h"

namespace framework {

void UIFormLogic::set_visible(bool on) {
    visible_ = on;
    gameObject()->SetActive(on);
}

void UIFormLogic::OnOpen(const std::any&) {
    available_ = true;
    set_visible(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
    set_visible(false);
    available_ = false;
}

}  // namespace framework
