/*
 * Connects a form to its screen controller and passes the form's life cycle on to it. On opening,
 * the controller is found or created from the form object's name, given the form, recorded with
 * UIController and only then told to open. Updates and closes run the base form's step first and
 * the controller's after it. A form without a controller still opens, updates and closes.
 */
#include "game/ui/UIGameObjList.h"

#include "game/story/ObjectListSlots.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/ui/UIConBase.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(UIGameObjList);

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kNamespacePrefix = "Game.";

std::string WithoutCloneSuffix(std::string name) {
    // Searches from the start after each cut, so repeated suffixes all go: "Startui(Clone)(Clone)"
    // becomes "Startui".
    for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
        name.erase(at, kCloneSuffix.size());
    return name;
}
}  // namespace

engine::GameObject* UIGameObjList::Get_GameObj(int index) const { return ObjectAt(gameobjs, index); }

void UIGameObjList::Set_GameObj(int index, engine::GameObject* obj) { SetObjectAt(gameobjs, index, obj); }

std::string UIGameObjList::ControllerName() const {
    return std::string(kNamespacePrefix) + WithoutCloneSuffix(gameObject()->name()) + std::string(UIController::CodeCon);
}

UIConBase* UIGameObjList::BindController() {
    // The game's controllers are registered components named without the namespace.
    const std::string fullName = ControllerName();
    // The registry name lacks the namespace: "Game.StartuiCon" is looked up as "StartuiCon". The
    // full name is kept for the warning.
    const std::string typeName = fullName.substr(kNamespacePrefix.size());
    // From the second opening on, the controller attached earlier is found here, so it keeps its
    // state and no second one is added.
    if (auto* existing = dynamic_cast<UIConBase*>(gameObject()->GetComponentByName(typeName))) return existing;
    // A controller whose name breaks the rule comes with the form's template.
    if (auto* carried = GetComponent<UIConBase>()) return carried;
    auto made = engine::ComponentRegistry::Create(typeName);
    // Covers both an unknown name and a registered component that is not a screen controller;
    // neither gets attached.
    if (!dynamic_cast<UIConBase*>(made.get())) {
        engine::Log::Warning("Form '{}' has no screen controller: '{}' is not a known controller class.",
                             gameObject()->name(), fullName);
        return nullptr;
    }
    return static_cast<UIConBase*>(gameObject()->Attach(std::move(made)));
}

void UIGameObjList::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Con = BindController();
    // Set before UIOpen, because controllers reach their object list through `_form`.
    if (Con) Con->_form = uiForm();
    // Recorded even without a controller, so that the scene change still hides it.
    if (UIController* controller = UIController::init()) controller->AddList(uiForm());
    if (Con) Con->UIOpen(userData);
}

void UIGameObjList::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    if (Con) Con->UIUpdate(elapsed, realElapsed);
}

void UIGameObjList::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (Con) Con->UIClose(isShutdown, userData);
}

void UIGameObjList::Reflect(engine::FieldVisitor& v) {
    // The base form's fields are visited first, then the object list that controllers index by
    // position.
    UGuiForm::Reflect(v);
    v.Field("gameobjs", gameobjs);
}

}  // namespace Game
