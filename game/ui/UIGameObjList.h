#pragma once
// The form logic on every form template: the form's objects in the order the
// template lists them (controllers address them by position), and the screen
// controller the form is bound to by its name: form "Startui" is driven by
// "Game.StartuiCon".
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UGuiForm.h"

namespace Game {

class UIConBase;

class UIGameObjList : public UGuiForm {
public:
    STORY_COMPONENT(UIGameObjList)
    UIGameObjList() = default;

    std::vector<engine::WeakRef<engine::GameObject>> gameobjs;
    engine::WeakRef<UIConBase> Con;

    // Null for a position outside the list (or an object that is gone).
    engine::GameObject* Get_GameObj(int index) const;
    // A position outside the list is ignored.
    void Set_GameObj(int index, engine::GameObject* obj);

    // "Game." + the form object's name without "(Clone)" + UIController::CodeCon.
    std::string ControllerName() const;

    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    // The controller of that name on the form object, added there the first time.
    UIConBase* BindController();
};

}  // namespace Game
