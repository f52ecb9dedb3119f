#include "game/ui/UIConBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "game/core/GameEntry.h"
#include "game/core/SoundExtension.h"
#include "game/ui/UIExtension.h"

namespace Game {

void UIConBase::btn_sount() {
    if (framework::SoundManager* sound = GameEntry::Sound()) {
        SoundExtension::PlayUISound(*sound, kButtonSoundId);
        return;
    }
    engine::Log::Warning("{}: no sound service for the button sound.", name());
}

void UIConBase::OpenAlpha(engine::GameObject*) {
    if (!m_CanvasGroup) m_CanvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    m_CanvasGroup->alpha = 0;
    StopAllSequences();
    StartSequence(UIExtension::FadeToAlpha(m_CanvasGroup.get(), 1, FadeTime), "OpenAlpha");
}

void UIConBase::BindClick(engine::GameObject* obj, std::function<void()> onTap) {
    if (!obj) {
        engine::Log::Warning("{}: a button of the form is missing; its tap is not bound.", name());
        return;
    }
    obj->GetOrAddComponent<engine::Button>()->onClick.AddListener(std::move(onTap));
}

}  // namespace Game
