#pragma once
// The world raycaster, put on a camera. It hits the 2D colliders under the
// pointer as that camera sees them, and skeletons drawn by a mesh renderer
// that carry no collider at all, by their current bounds (an object whose
// collider is merely switched off is not hit). Ordered as drawn: sorting
// layer, then sorting order of the object's renderer, then nearer z first.
#include "engine/input/BaseRaycaster.h"

namespace engine {

class GameObject;

class Physics2DRaycaster : public BaseRaycaster {
public:
    STORY_COMPONENT(Physics2DRaycaster)
    Physics2DRaycaster() = default;

    static constexpr int kPriority = 0;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override { return kPriority; }

private:
    RaycastResult HitOn(GameObject* go, Vector2 world, const PointerEventData& eventData, float cameraZ);

    bool warnedNoCamera_ = false;  // said once, not on every pointer move
};

}  // namespace engine
