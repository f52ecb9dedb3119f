#pragma once
// A component that finds what lies under a pointer for the event system: the
// UI raycaster on a canvas, the 2D physics raycaster on a world camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

class BaseRaycaster : public Component {
public:
    // Appends what lies under the pointer's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera through which this raycaster sees (the press and enter cameras of pointer data).
    virtual Camera* eventCamera() const = 0;
    // Raycasters of higher priority are hit first: the UI lies over the world.
    virtual int sortOrderPriority() const = 0;

protected:
    BaseRaycaster() = default;
};

}  // namespace engine
