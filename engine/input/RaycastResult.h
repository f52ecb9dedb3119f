#pragma once
// One object under a pointer, as a raycaster found it. Kept in pointer data
// across frames, so its references are weak.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<BaseRaycaster> module;  // the raycaster that found it
    float distance = 0;             // from the camera along its view
    Vector3 worldPosition{};
    Vector2 screenPosition{};

    // Ordering keys (higher is nearer the viewer), filled by the raycaster.
    int sortingLayer = 0;  // position in the sorting layers, for world objects
    int sortingOrder = 0;
    int depth = 0;         // position in the UI draw order
    int index = 0;         // position in the list as found

    bool isValid() const { return gameObject && module; }
};

}  // namespace engine
