/*
 * Fades a canvas group over time and maps scene points to UI space. The fade runs as a sequence
 * that rechecks its target after each wait, while the mapping is computed at once from the two
 * cameras.
 */
#include "game/ui/UIExtension.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "game/core/GameEntry.h"

namespace Game {

engine::Sequence UIExtension::FadeToAlpha(engine::CanvasGroup* group, float alpha, float duration) {
    engine::WeakRef<engine::CanvasGroup> target(group);
    if (!target) co_return;
    const float from = target->alpha;
    float elapsed = 0;
    // A duration of 0 skips the loop, which avoids dividing by zero and sets the final alpha at
    // once.
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        target->alpha = engine::Mathf::Lerp(from, alpha, elapsed / duration);
        co_await engine::EndOfFrame();
        if (!target) co_return;
    }
    target->alpha = alpha;
}

std::optional<engine::Vector3> UIExtension::SceneToUIPoint(engine::Vector2 scenePoint) {
    GameEntry* entry = GameEntry::init();
    engine::Camera* sceneCamera = entry ? entry->mainCamera() : nullptr;
    engine::Camera* uiCamera = entry ? entry->UICamera() : nullptr;
    if (!sceneCamera || !uiCamera) return std::nullopt;
    engine::Vector3 screen = sceneCamera->WorldToScreenPoint({scenePoint.x, scenePoint.y, 0});
    // Drops the depth measured by the scene camera, which has no meaning for the UI camera.
    screen.z = 0;
    return uiCamera->ScreenToWorldPoint(screen);
}

}  // namespace Game
