/*
 * Finds the world objects under a pointer by turning its screen position into a world point
 * through the camera on the same object. Colliders at that point and meshes without a collider
 * whose bounds contain it feed one list free of duplicates. Each object in the list becomes one
 * result with its renderer's sorting keys. Results are appended in the order found, and no sorting
 * happens here.
 */
#include "engine/input/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

STORY_REGISTER_COMPONENT(Physics2DRaycaster);

namespace {

// A skeleton (or any mesh source) drawn without a collider of its own.
bool HitByBounds(MeshRenderer* r, Vector2 world) {
    GameObject* go = r->gameObject();
    // The collider test does not ask whether the collider is enabled, so switching one off does
    // not make the object fall back to its bounds.
    if (!r->isActiveAndEnabled() || go->GetComponent<Collider2D>() || !go->GetComponent<MeshSource>()) return false;
    return r->WorldBounds().Contains(world);
}

}  // namespace

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* cam = eventCamera();
    if (!cam) {
        if (!warnedNoCamera_) Log::Warning("Physics2DRaycaster on '{}' has no Camera beside it, so it hits nothing", name());
        // The flag is not cleared again here, so a camera that is added and later removed brings
        // no second warning.
        warnedNoCamera_ = true;
        return;
    }
    const CameraView view = cam->view();
    // A camera that draws to part of the screen answers only for pointers inside that part.
    if (!view.pixelRect.Contains(eventData.position)) return;
    const Vector2 world = view.ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0}).xy();
    const float cameraZ = cam->transform()->position().z;
    std::vector<GameObject*> hit;
    auto add = [&hit](GameObject* go) {
        // An object with several colliders under the point is one hit.
        if (std::find(hit.begin(), hit.end(), go) == hit.end()) hit.push_back(go);
    };
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) add(c->gameObject());
    for (MeshRenderer* r : gameObject()->world()->FindObjectsOfType<MeshRenderer>())
        if (HitByBounds(r, world)) add(r->gameObject());
    for (GameObject* go : hit) results.push_back(HitOn(go, world, eventData, cameraZ));
}

RaycastResult Physics2DRaycaster::HitOn(GameObject* go, Vector2 world, const PointerEventData& eventData,
                                        float cameraZ) {
    RaycastResult hit;
    hit.gameObject = go;
    hit.module = this;
    const float z = go->transform()->position().z;
    hit.worldPosition = {world.x, world.y, z};
    hit.screenPosition = eventData.position;
    // The sign is kept: with the camera at z -10, an object at z 2 gets 12, and one at z -15 gets
    // -5.
    hit.distance = z - cameraZ;
    // An object without a renderer keeps the default 0 for both sorting keys.
    if (Renderer* r = go->GetComponent<Renderer>()) {
        hit.sortingLayer = SortingLayers::IndexOf(r->sortingLayerName);
        hit.sortingOrder = r->sortingOrder;
    }
    return hit;
}

}  // namespace engine
