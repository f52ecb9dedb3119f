#pragma once
// A quit dialog of the game's own: the game stands still while it is open;
// yes quits, no closes it. The game's real quit confirmation is the host's
// dialog, so no flow opens this one. Its name breaks the controllers' naming
// rule, so the form's template carries it.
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
