/*
 * Stores integer parameters by name and turns each write of "state" into a looping animation on
 * its own object's skeleton.
 */
#include "game/scenes/Scene_MainAnimator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "game/story/SkeletonFun.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_MainAnimator);

int Scene_MainAnimator::GetInteger(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    return it == parameters_.end() ? 0 : it->second;
}

void Scene_MainAnimator::SetInteger(std::string_view parameter, int value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) it = parameters_.emplace(std::string(parameter), value).first;
    it->second = value;
    // Runs even when the value is unchanged, which restarts the loop.
    if (parameter == kState) ShowState();
}

// Shows the default state 1, or whatever was set before Start.
void Scene_MainAnimator::Start() { ShowState(); }

void Scene_MainAnimator::ShowState() {
    engine::SkeletonInstance* skeleton = SkeletonFun::Find(gameObject());
    // State 1 gives index 0 and state 2 index 1; a state of 0 or less leaves the skeleton as it
    // is.
    const int look = GetInteger(kState) - 1;
    if (!skeleton || !skeleton->state() || look < 0) return;
    if (const engine::Animation* animation = SkeletonFun::At(SkeletonFun::Animations(skeleton), look, name()))
        skeleton->state()->SetAnimation(0, animation, true);
}

}  // namespace Game
