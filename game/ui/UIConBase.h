#pragma once
// The base of every screen controller. A form named X is driven by the
// controller registered as "X" + UIController::CodeCon, which the form logic
// finds by name and puts on the form's object the first time the form opens.
// Screen controllers keep a static reference to their one instance and look
// their objects up, and bind their buttons, on the first opening only (the
// screens with an object list do it through ScreenCon).
#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace framework {
class UIForm;
}

namespace Game {

class UIGameObjList;

class UIConBase : public engine::Component {
public:
    STORY_COMPONENT(UIConBase)
    UIConBase() = default;

    static constexpr float FadeTime = 0.3f;
    // The button tap sound every screen button plays.
    static constexpr int kButtonSoundId = 1002;

    // The manager's record of the form this controller drives.
    framework::UIForm* _form = nullptr;

    virtual void OnInit(const std::any& userData) {}
    virtual void UIOpen(const std::any& userData) {}
    virtual void UIUpdate(float elapseSeconds, float realElapseSeconds) {}
    virtual void UIClose(bool isShutdown, const std::any& userData) {}

    void btn_sount();
    // Fades the whole form in from transparent over FadeTime. `obj` is not used.
    void OpenAlpha(engine::GameObject* obj = nullptr);

protected:
    // Calls `onTap` when the object is tapped (through a button on it); a missing object is logged.
    void BindClick(engine::GameObject* obj, std::function<void()> onTap);
    // The object list of the form this controller drives; null, and logged, when the form has none.
    UIGameObjList* FormObjectList() const;

private:
    engine::WeakRef<engine::CanvasGroup> m_CanvasGroup;
};

}  // namespace Game
