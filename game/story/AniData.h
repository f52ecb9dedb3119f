#pragma once
// The record a scene keeps of one of its animated objects, in its map from
// key to record (`SkeletonList`). Scripts compare a tapped object's name with
// `objname` and ignore taps while `isClick` is set.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Game {

struct AniData {
    int id = 0;     // the object's key (its place in the scene's object list)
    int state = 0;  // the scene's own progress mark for the object
    std::string objname;
    engine::WeakRef<engine::SkeletonAnimation> ani;
    std::vector<const engine::Animation*> anilist;
    bool isClick = false;

    // The object of `ani`; null once it is gone.
    engine::GameObject* obj() const { return ani ? ani->gameObject() : nullptr; }
};

using AniDataMap = std::map<int, AniData>;

}  // namespace Game
