#pragma once
// Lookups on a skeleton's animations that scenes use to time sounds and waits
// to the end of an animation.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace Game {

class SkeletonFun {
public:
    // The object's skeleton: a world one, else a UI one; null when it has neither.
    static engine::SkeletonInstance* Find(engine::GameObject* obj);
    // The duration of the skeleton's first animation called `name`; 0 when it
    // has none or there is no skeleton.
    static float GetTimes(engine::SkeletonInstance* animation, std::string_view name);
    // The skeleton's animations in their order; empty without skeleton data.
    static std::vector<const engine::Animation*> Animations(engine::SkeletonInstance* animation);
    // The animation at `index` of `list`, or null (with a warning naming `caller`)
    // when the index is outside it.
    static const engine::Animation* At(const std::vector<const engine::Animation*>& list, int index,
                                       std::string_view caller);
    // The first animation of `list` called `name`, or null.
    static const engine::Animation* Named(const std::vector<const engine::Animation*>& list,
                                          std::string_view name);
};

}  // namespace Game
