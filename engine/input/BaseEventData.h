#pragma once
// What a selection or navigation event tells its handler: which object the
// event system has selected, and whether a handler has already used the event.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    WeakRef<GameObject> selectedObject;
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
