/*
 * Looks up the camera of the raycaster behind the press hit or the current hit, giving null when
 * there is no such raycaster.
 */
#include "engine/input/PointerEventData.h"

#include "engine/input/BaseRaycaster.h"

namespace engine {

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
