/*
 * Binds the menu's buttons and turns each tap into a curtain opening or an action of the home
 * character. The five main taps share But_Click_State: the first sets it, later ones are ignored,
 * and UIClose clears it. The two room buttons bypass the flag and open the curtain directly.
 */
#include "game/ui/MainuiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/ui/UIForm.h"
#include "game/story/AniCon.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(MainuiCon);

namespace {
void OpenCurtain(const std::string& text) {
    if (UIController* ui = UIController::init()) ui->openui("Loadui", "loading", text);
}
}  // namespace

engine::GameObject* MainuiCon::Obj(int index) const { return UIobj ? UIobj->Get_GameObj(index) : nullptr; }

void MainuiCon::Start() {
    init = this;
    // Obj looks objects up through this list, so it must be taken before the buttons are bound.
    UIobj = GetComponent<UIGameObjList>();
    BindClick(Obj(kHome), [this] { Home_click(); });
    BindClick(Obj(kPaint), [this] { SendOff_click("Pain"); });
    BindClick(Obj(kStory), [this] { SendOff_click("_Story_A"); });
    BindClick(Obj(kGame), [this] { SendOff_click("Game"); });
    BindClick(Obj(kTheater), [this] { SendOff_click("Theater"); });
    BindClick(Obj(kRoom1), [] { OpenCurtain("Main"); });
    BindClick(Obj(kRoom2), [] { OpenCurtain("Main_C"); });
}

void MainuiCon::Home_click() {
    if (But_Click_State) return;
    But_Click_State = true;
    OpenCurtain("Start");
    btn_sount();
}

void MainuiCon::SendOff_click(const std::string& where) {
    if (But_Click_State) return;
    But_Click_State = true;
    btn_sount();
    UIController* ui = UIController::init();
    AniCon* baozi = ui ? ui->baozi.get() : nullptr;
    if (!baozi) {
        engine::Log::Warning("Mainui: there is no home character to send off to '{}'.", where);
        return;
    }
    // No curtain is opened from here; the character gets the destination word and acts on it.
    baozi->ui_scene_action(where);
}

void MainuiCon::UIClose(bool, const std::any&) { But_Click_State = false; }

}  // namespace Game
