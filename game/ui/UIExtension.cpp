#include "game/ui/UIExtension.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasGroup.h"

namespace Game {

engine::Sequence UIExtension::FadeToAlpha(engine::CanvasGroup* group, float alpha, float duration) {
    engine::WeakRef<engine::CanvasGroup> target(group);
    if (!target) co_return;
    const float from = target->alpha;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        target->alpha = engine::Mathf::Lerp(from, alpha, elapsed / duration);
        co_await engine::EndOfFrame();
        if (!target) co_return;
    }
    target->alpha = alpha;
}

}  // namespace Game
