#include "game/story/GameObjList.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

STORY_REGISTER_COMPONENT(GameObjList);

engine::GameObject* GameObjList::Get_GameObj(int index) const {
    if (index < 0 || index >= int(gameobjs.size())) return nullptr;
    return gameobjs[size_t(index)].get();
}

void GameObjList::Set_GameObj(int index, engine::GameObject* obj) {
    if (index < 0 || index >= int(gameobjs.size())) return;
    gameobjs[size_t(index)] = obj;
}

void GameObjList::Reflect(engine::FieldVisitor& v) { v.Field("gameobjs", gameobjs); }

}  // namespace Game
