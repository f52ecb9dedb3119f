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

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    if (!canvas()) return;
    const std::vector<UIDrawEntry> drawList = UIDrawList(*gameObject()->world());
    // Graphics come grouped by canvas, so the view is worked out once per run of them.
    Canvas* viewCanvas = nullptr;
    bool inView = false;
    Vector3 world{};
    for (size_t i = 0; i < drawList.size(); ++i) {
        const UIDrawEntry& e = drawList[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        GameObject* go = e.graphic->gameObject();
        RectTransform* rt = e.graphic->rectTransform();
        if (!rt || go->GetComponentInParent<GraphicRaycaster>() != this) continue;
        if (e.rootCanvas != viewCanvas) {
            viewCanvas = e.rootCanvas;
            const CameraView view = viewCanvas->view();
            inView = view.pixelRect.Contains(eventData.position);
            world = view.ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
        }
        if (!inView || !rt->rect().Contains(rt->InverseTransformPoint(world).xy())) continue;
        RaycastResult hit;
        hit.gameObject = go;
        hit.module = this;
        hit.worldPosition = world;
        hit.screenPosition = eventData.position;
        hit.depth = int(i);
        results.push_back(hit);
    }
}

}  // namespace engine
