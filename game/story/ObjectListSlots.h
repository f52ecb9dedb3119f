#pragma once
// Reading and replacing an entry of an editor-filled object list by its
// position: scenes and forms address their objects this way, and a position
// outside the list means "none" rather than a crash.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Game {

using ObjectSlots = std::vector<engine::WeakRef<engine::GameObject>>;

inline engine::GameObject* ObjectAt(const ObjectSlots& slots, int index) {
    if (index < 0 || index >= int(slots.size())) return nullptr;
    return slots[size_t(index)].get();
}

// An index outside the list is ignored.
inline void SetObjectAt(ObjectSlots& slots, int index, engine::GameObject* obj) {
    if (index < 0 || index >= int(slots.size())) return;
    slots[size_t(index)] = obj;
}

}  // namespace Game
