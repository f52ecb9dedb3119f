#pragma once
// The mini-games resize objects and hand one object's picture to another
// (a slot takes its arrow's, a bean its next stage's). Objects a damaged
// asset lacks are skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

inline void SetUniformScale(engine::GameObject* obj, float scale) {
    if (obj) obj->transform()->SetLocalScale({scale, scale, scale});
}

// `obj` shows the picture `from` shows.
inline void SetSprite(engine::GameObject* obj, const engine::GameObject* from) {
    auto* to = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* source = from ? from->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (to && source) to->set_sprite(source->sprite());
}

}  // namespace Game
