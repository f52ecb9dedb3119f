#pragma once
// The objects of a scene in the order its asset lists them. Scene scripts
// address them by position; what each position holds is fixed per scene.
// The automation driver reads `gameobjs` through the reflected fields.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Game {

class GameObjList : public engine::Component {
public:
    STORY_COMPONENT(GameObjList)
    GameObjList() = default;

    std::vector<engine::WeakRef<engine::GameObject>> gameobjs;

    // Null for a position outside the list (or an object that is gone).
    engine::GameObject* Get_GameObj(int index) const;
    // A position outside the list is ignored.
    void Set_GameObj(int index, engine::GameObject* obj);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Game
