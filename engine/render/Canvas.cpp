/*
 * Decides which camera a canvas belongs to, where it lies and how large it is, reading the
 * hierarchy anew each time. FitToView runs in Awake and again in each LateUpdate, and takes the
 * root path (over the camera's view) or the nested one (inside the parent's rectangle, with a
 * scaler only). Both get the canvas units from size() and then set a local scale that makes those
 * units fill the space.
 */
#include "engine/render/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Screen.h"

namespace engine {

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(transform()))
        Log::Warning("Canvas '{}' has no RectTransform; its UI cannot be laid out", name());
    FitToView();
}

Canvas* Canvas::ParentCanvas() const {
    // The walk starts at the parent, so a canvas never finds itself. Disabled canvases are passed
    // over: disabling the outermost one makes the canvases directly inside it roots.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::set_worldCamera(Camera* c) { worldCamera_ = c; }

bool Canvas::isRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return c;
}

Canvas* Canvas::sortingCanvas() {
    Canvas* c = this;
    // Stops at the nearest canvas that overrides sorting, this one included, or at the root when
    // none does.
    while (!c->overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

Camera* Canvas::eventCamera() const {
    // The root answers for the canvases inside it, so a worldCamera set on a nested canvas has no
    // effect here. The cast is needed because rootCanvas() is not const.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->eventCamera();
    // An assigned camera counts only while active and enabled; otherwise the search below runs as
    // if none were set.
    if (Camera* c = worldCamera_.get(); c && c->isActiveAndEnabled()) return c;
    if (!Engine::HasCurrent()) return nullptr;
    // Cameras with a target texture are skipped, so a camera found this way draws to the screen.
    for (Camera* c : Engine::Current().world().FindObjectsOfType<Camera>())
        if (c->enabled() && c->drawsUI() && !c->targetTexture) return c;
    return nullptr;
}

CameraView Canvas::view() const {
    if (Camera* c = eventCamera()) return c->view();
    return CameraView::Default(Screen::width(), Screen::height());
}

const CanvasScaler* Canvas::ActiveScaler() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler : nullptr;
}

const RectTransform* Canvas::ParentRect() const {
    // This is the direct parent, which may be a plain panel and not the canvas above. It is also
    // null when that parent has no RectTransform.
    return isRootCanvas() ? nullptr : dynamic_cast<const RectTransform*>(transform()->parent());
}

Vector2 Canvas::size() const {
    const CanvasScaler* scaler = ActiveScaler();
    if (const RectTransform* parent = ParentRect(); parent && scaler) {
        const Rect r = parent->rect();
        // A parent without height counts as square, which avoids a division by zero.
        return scaler->CanvasSize(r.height > 0 ? r.width / r.height : 1.0f);
    }
    const float aspect = view().aspect();
    if (scaler) return scaler->CanvasSize(aspect);
    return {kReferenceHeight * aspect, kReferenceHeight};
}

void Canvas::FitToView() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    if (isRootCanvas()) FitRootToView(*rt);
    else if (ActiveScaler()) FitInsideParent(*rt);
}

void Canvas::FitInsideParent(RectTransform& rt) {
    const RectTransform* parent = ParentRect();
    if (!parent) return;
    const Vector2 canvasSize = size();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {};
    rt.sizeDelta = canvasSize;
    // One scale fits both sides because canvasSize has the parent's aspect: a 1280 x 720 canvas in
    // a 640 x 360 parent gets 0.5.
    const float scale = parent->rect().height / canvasSize.y;
    rt.SetLocalScale({scale, scale, scale});
}

void Canvas::FitRootToView(RectTransform& rt) {
    const CameraView v = view();
    const Vector2 canvasSize = size();
    rt.sizeDelta = canvasSize;
    rt.pivot = {0.5f, 0.5f};
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    // World units to one canvas unit: size 5 and a canvas 720 high give 10 / 720, or 1/72.
    const float worldPerUnit = 2 * v.orthographicSize / canvasSize.y;
    const Vector3 parentScale = rt.parent() ? rt.parent()->lossyScale() : Vector3::one();
    // The parent's scale is divided out below so that the canvas keeps its world size under a
    // scaled parent; a scale near zero is taken as 1 to keep the division finite.
    auto safe = [](float s) { return std::fabs(s) > 1e-6f ? s : 1.0f; };
    rt.SetLocalScale({worldPerUnit / safe(parentScale.x), worldPerUnit / safe(parentScale.y),
                       worldPerUnit / safe(parentScale.z)});
    const Vector3 camera = v.cameraToWorld.GetPosition();
    // Only x and y follow the camera; the canvas keeps its own z.
    rt.SetPosition({camera.x, camera.y, rt.position().z});
}

// The assigned camera is not among these fields; it is set through set_worldCamera.
void Canvas::Reflect(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("overrideSorting", overrideSorting);
    v.Field("sortingLayerName", sortingLayerName);
}

STORY_REGISTER_COMPONENT(Canvas);

}  // namespace engine
