/*
 * Finds an object's skeleton and reads its animations. GetTimes chains the other helpers:
 * Animations lists what the skeleton has, Named picks one, and its duration is the answer. Missing
 * objects, skeletons or animations come back as null, an empty list or 0, and only At logs a
 * warning.
 */
#include "game/story/SkeletonFun.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace Game {

engine::SkeletonInstance* SkeletonFun::Find(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* world = obj->GetComponent<engine::SkeletonAnimation>()) return world;
    return obj->GetComponent<engine::SkeletonGraphic>();
}

float SkeletonFun::GetTimes(engine::SkeletonInstance* animation, std::string_view name) {
    const engine::Animation* found = Named(Animations(animation), name);
    return found ? found->duration : 0;
}

std::vector<const engine::Animation*> SkeletonFun::Animations(engine::SkeletonInstance* animation) {
    std::vector<const engine::Animation*> list;
    engine::AnimationState* state = animation ? animation->state() : nullptr;
    if (!state) return list;
    // The list points at the state's own animations and does not copy them, so it must not be kept
    // longer than the skeleton's data.
    for (const engine::Animation& a : state->data().animations) list.push_back(&a);
    return list;
}

const engine::Animation* SkeletonFun::At(const std::vector<const engine::Animation*>& list, int index,
                                         std::string_view caller) {
    // With three animations, 0 to 2 pass; -1 and 3 warn.
    if (index < 0 || index >= int(list.size())) {
        engine::Log::Warning("{}: no animation at position {} (the skeleton has {})", caller, index, list.size());
        return nullptr;
    }
    return list[size_t(index)];
}

const engine::Animation* SkeletonFun::Named(const std::vector<const engine::Animation*>& list,
                                            std::string_view name) {
    for (const engine::Animation* a : list)
        if (a->name == name) return a;
    return nullptr;
}

}  // namespace Game
