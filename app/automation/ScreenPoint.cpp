#include "app/automation/ScreenPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace automation {
namespace {

engine::Camera* WorldCamera(const engine::World& world) {
    for (auto* raycaster : world.FindObjectsOfType<engine::Physics2DRaycaster>())
        if (raycaster->isActiveAndEnabled())
            if (engine::Camera* camera = raycaster->eventCamera()) return camera;
    return engine::Camera::main();
}

engine::Vector3 WorldMiddle(const engine::GameObject& object) {
    if (auto* renderer = object.GetComponent<engine::Renderer>()) {
        const engine::Rect bounds = renderer->WorldBounds();
        if (bounds.width > 0 && bounds.height > 0) {
            const engine::Vector2 middle = bounds.center();
            return {middle.x, middle.y, object.transform()->position().z};
        }
    }
    return object.transform()->position();
}

std::optional<engine::Vector2> UIScreenPoint(const engine::RectTransform& rect, engine::Canvas& canvas) {
    const engine::Vector2 middle = rect.rect().center();
    const engine::Vector3 world = rect.TransformPoint({middle.x, middle.y, 0});
    return canvas.rootCanvas()->view().WorldToScreenPoint(world).xy();
}

}  // namespace

std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
    if (rect)
        if (auto* canvas = object.GetComponentInParent<engine::Canvas>()) return UIScreenPoint(*rect, *canvas);
    engine::Camera* camera = object.world() ? WorldCamera(*object.world()) : nullptr;
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(WorldMiddle(object)).xy();
}

}  // namespace automation
