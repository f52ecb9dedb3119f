#pragma once
// Screens and scenes show and hide objects that a damaged asset may lack;
// a missing object is simply skipped.
#include "engine/core/GameObject.h"

namespace Game {

inline void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace Game
