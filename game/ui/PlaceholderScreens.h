#pragma once
// The home scene's unfinished rooms (game, paint, theater) each show only a
// back button that brings the curtain with "Main"; the nameless screen shows
// nothing at all. No flow of the game opens them yet.
#include <any>

#include "game/ui/UIConBase.h"

namespace Game {

class BackToMainCon : public UIConBase {
public:
    static constexpr int kBackButton = 0;

    void UIOpen(const std::any& userData) override;
    void Back_click();

private:
    bool bound_ = false;
};

class GameuiCon : public BackToMainCon {
public:
    STORY_COMPONENT(GameuiCon)
    GameuiCon() = default;
};

class PainuiCon : public BackToMainCon {
public:
    STORY_COMPONENT(PainuiCon)
    PainuiCon() = default;
};

class TheateruiCon : public BackToMainCon {
public:
    STORY_COMPONENT(TheateruiCon)
    TheateruiCon() = default;
};

class NonameuiCon : public UIConBase {
public:
    STORY_COMPONENT(NonameuiCon)
    NonameuiCon() = default;
};

}  // namespace Game
