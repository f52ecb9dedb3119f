/*
 * Tests the pointer against UI graphics using a list of the world's draw entries, each paired with
 * the raycaster that owns it. The list is built once by UIRaycastTargets::Of, and each raycaster
 * then scans it for its own entries. Hits carry their place in that list as depth, which lets the
 * event system order hits from several raycasters against each other.
 */
#include "engine/input/GraphicRaycaster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/UIDrawOrder.h"

namespace engine {

STORY_REGISTER_COMPONENT(GraphicRaycaster);

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

UIRaycastTargets UIRaycastTargets::Of(World& world) {
    UIRaycastTargets targets;
    targets.entries = UIDrawList(world);
    targets.owners.reserve(targets.entries.size());
    for (const UIDrawEntry& e : targets.entries) {
        // An entry that fails here keeps a null owner instead of being left out, so owners and
        // entries stay matched by index. The rectTransform check lets Raycast use it without
        // testing for null.
        const bool hittable = e.graphic->raycastTarget && e.blocksRaycasts && e.graphic->rectTransform();
        targets.owners.push_back(hittable ? e.graphic->gameObject()->GetComponentInParent<GraphicRaycaster>() : nullptr);
    }
    return targets;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    // Tests for the canvas before gathering, which covers the whole world and would be wasted
    // without one.
    if (canvas()) Raycast(eventData, UIRaycastTargets::Of(*gameObject()->world()), results);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, const UIRaycastTargets& targets,
                               std::vector<RaycastResult>& results) {
    if (!canvas()) return;
    // Graphics come grouped by canvas, so the view is worked out once per run of them.
    Canvas* viewCanvas = nullptr;
    bool inView = false;
    Vector3 world{};
    for (size_t i = 0; i < targets.entries.size(); ++i) {
        if (targets.owners[i] != this) continue;
        const UIDrawEntry& e = targets.entries[i];
        GameObject* go = e.graphic->gameObject();
        RectTransform* rt = e.graphic->rectTransform();
        // Starts as null, so the first owned entry always works out the view. The result stays
        // right in any order; grouping only saves repeated work.
        if (e.rootCanvas != viewCanvas) {
            viewCanvas = e.rootCanvas;
            const CameraView view = viewCanvas->view();
            inView = view.pixelRect.Contains(eventData.position);
            world = view.ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
        }
        // The point is taken into the graphic's own space, so moved, scaled or turned graphics
        // need no special case. With the graphic at x 200, scale 2 and a local rect from -50 to
        // 50, a pointer at world x 280 becomes local 40 and is inside.
        if (!inView || !rt->rect().Contains(rt->InverseTransformPoint(world).xy())) continue;
        RaycastResult hit;
        hit.gameObject = go;
        hit.module = this;
        hit.worldPosition = world;
        hit.screenPosition = eventData.position;
        // The index counts all entries, not just this raycaster's, so it compares across canvases:
        // 12 was drawn after 5 and lies above it.
        hit.depth = int(i);
        results.push_back(hit);
    }
}

}  // namespace engine
