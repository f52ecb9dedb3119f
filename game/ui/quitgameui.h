#pragma once
// The game's own quit question, the desktop's stand-in for a device host's
// exit confirmation (the window's close button and Back open it): the game
// stands still while it is open; yes quits, no closes it. Its name breaks the
// controllers' naming rule, so the form's template carries it.
#include <any>

#include "game/ui/UIConBase.h"

namespace Game {

class quitgameui : public UIConBase {
public:
    STORY_COMPONENT(quitgameui)
    quitgameui() = default;

    // Positions in the form's object list.
    enum Obj { kYes = 1, kCancel = 2 };

    void UIOpen(const std::any& userData) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    void Yes_click();
    void Cancel_click();

private:
    bool bound_ = false;
};

}  // namespace Game
