/*
 * Lets scene scripts read and replace a listed object by position, leaving the bounds check to
 * ObjectAt and SetObjectAt.
 */
#include "game/story/GameObjList.h"

#include "game/story/ObjectListSlots.h"
#include "engine/core/ComponentRegistry.h"

namespace Game {

STORY_REGISTER_COMPONENT(GameObjList);

engine::GameObject* GameObjList::Get_GameObj(int index) const { return ObjectAt(gameobjs, index); }

void GameObjList::Set_GameObj(int index, engine::GameObject* obj) { SetObjectAt(gameobjs, index, obj); }

void GameObjList::Reflect(engine::FieldVisitor& v) { v.Field("gameobjs", gameobjs); }

}  // namespace Game
