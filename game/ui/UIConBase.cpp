/*
 * Shared services for screen controllers: the tap sound, the opening fade, button binding and
 * access to the form's object list. The list is reached through `_form`, which must be set before
 * a controller looks up its objects.
 */
#include "game/ui/UIConBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIForm.h"
#include "game/core/GameSound.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

void UIConBase::btn_sount() { GameSound::PlayUI(kButtonSoundId); }

void UIConBase::OpenAlpha(engine::GameObject*) {
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    m_CanvasGroup->alpha = 0;
    // Stopped first so that two fades never write the alpha in turn.
    StopAllSequences();
    StartSequence(UIExtension::FadeToAlpha(m_CanvasGroup.get(), 1, FadeTime), "OpenAlpha");
}

void UIConBase::BindClick(engine::GameObject* obj, std::function<void()> onTap) {
    if (!obj) {
        engine::Log::Warning("{}: a button of the form is missing; its tap is not bound.", name());
        return;
    }
    // Each call adds another listener, so binding the same button twice would run its action
    // twice.
    obj->GetOrAddComponent<engine::Button>()->onClick.AddListener(std::move(onTap));
}

UIGameObjList* UIConBase::FormObjectList() const {
    auto* list = dynamic_cast<UIGameObjList*>(_form ? _form->logic() : nullptr);
    if (!list) engine::Log::Warning("{}: the form has no object list; its controls are missing.", name());
    return list;
}

}  // namespace Game
