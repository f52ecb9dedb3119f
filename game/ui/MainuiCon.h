#pragma once
// The home scene's main menu: home, paint, story, game and theater, and two
// small buttons to the two home rooms. One tap of the five sends the home
// character off (or, for home, brings the curtain) and blocks the others
// until the menu closes. No flow of the game opens it yet.
#include <any>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UIConBase.h"

namespace engine {
class GameObject;
}

namespace Game {

class UIGameObjList;

class MainuiCon : public UIConBase {
public:
    STORY_COMPONENT(MainuiCon)
    MainuiCon() = default;

    // Positions in the form's object list.
    enum Obj { kHome = 0, kPaint = 1, kStory = 2, kGame = 3, kTheater = 4, kRoom1 = 8, kRoom2 = 9 };

    static inline engine::WeakRef<MainuiCon> init;
    static inline engine::WeakRef<UIGameObjList> UIobj;

    // One of the five main buttons was tapped; the rest wait for the menu to close.
    bool But_Click_State = false;

    void UIClose(bool isShutdown, const std::any& userData) override;

    // The taps, as the buttons call them.
    void Home_click();
    // Story "_Story_A", game "Game", theater "Theater", paint "Pain".
    void SendOff_click(const std::string& where);
    void Room_click(const std::string& curtainText);

protected:
    void Start() override;

private:
    engine::GameObject* Obj(int index) const;
};

}  // namespace Game
