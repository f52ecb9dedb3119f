/*
 * Turns objects into screen pixels by two routes. An object with a RectTransform under a canvas
 * goes through the view of the root canvas; any other goes through the camera WorldCamera picks.
 * Both public functions choose the route the same way but differ for a world object without a
 * renderer: ScreenPointOf falls back to its position, ScreenRectOf gives none.
 */
#include "app/automation/ScreenPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace automation {
namespace {

// The first active raycaster that has a camera wins. The main camera is the fallback and may be
// null, so callers test the result.
engine::Camera* WorldCamera(const engine::World& world) {
    for (auto* raycaster : world.FindObjectsOfType<engine::Physics2DRaycaster>())
        if (raycaster->isActiveAndEnabled())
            if (engine::Camera* camera = raycaster->eventCamera()) return camera;
    return engine::Camera::main();
}

// Bounds with no width or no height count as drawing nothing, and the position is used. The bounds
// are flat, so the depth comes from the transform.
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

// The middle is taken in the rectangle's own space and then transformed, so it is right even where
// the object's position is not its middle.
std::optional<engine::Vector2> UIScreenPoint(const engine::RectTransform& rect, engine::Canvas& canvas) {
    const engine::Vector2 middle = rect.rect().center();
    const engine::Vector3 world = rect.TransformPoint({middle.x, middle.y, 0});
    return canvas.rootCanvas()->view().WorldToScreenPoint(world).xy();
}

// Takes two opposite corners in either order: (300,50) and (100,200) give x 100, y 50, width 200
// and height 150, never a negative size.
engine::Rect Spanning(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const engine::Vector2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::optional<engine::Rect> ScreenRectOf(const engine::GameObject& object) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
    auto* canvas = rect ? object.GetComponentInParent<engine::Canvas>() : nullptr;
    // A RectTransform without a canvas above it is handled as a world object below.
    if (canvas) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const engine::CameraView view = canvas->rootCanvas()->view();
        return Spanning(view.WorldToScreenPoint(corners[0]).xy(), view.WorldToScreenPoint(corners[2]).xy());
    }
    auto* renderer = object.GetComponent<engine::Renderer>();
    engine::Camera* camera = object.world() ? WorldCamera(*object.world()) : nullptr;
    if (!renderer || !camera) return std::nullopt;
    const engine::Rect bounds = renderer->WorldBounds();
    const float z = object.transform()->position().z;
    return Spanning(camera->WorldToScreenPoint({bounds.x, bounds.y, z}).xy(),
                    camera->WorldToScreenPoint({bounds.x + bounds.width, bounds.y + bounds.height, z}).xy());
}

std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
    if (rect)
        if (auto* canvas = object.GetComponentInParent<engine::Canvas>()) return UIScreenPoint(*rect, *canvas);
    engine::Camera* camera = object.world() ? WorldCamera(*object.world()) : nullptr;
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(WorldMiddle(object)).xy();
}

}  // namespace automation
