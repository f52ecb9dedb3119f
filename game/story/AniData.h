#pragma once
// The record a scene keeps of one of its animated objects, in its map from
// key to record (`SkeletonList`). Scripts compare a tapped object's name with
// `objname` and ignore taps while `isClick` is set. Every animation it starts
// goes on track 0.
#include <map>
#include <string>
#include <string_view>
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
    // The skeleton's animations, cached on first use so lookups stay cheap.
    std::vector<const engine::Animation*> anilist;
    bool isClick = false;

    // The object of `ani`; null once it is gone.
    engine::GameObject* obj() const { return ani ? ani->gameObject() : nullptr; }

    // Duration of the first animation called `name`; 0 when there is none.
    float getanitimes(std::string_view name);
    bool Has_Ani(std::string_view name);
    // Unknown names are ignored.
    void play_ani(std::string_view name, bool loop);
    // As above, starting `starttiems` seconds into the animation.
    void play_ani(std::string_view name, float starttiems, bool loop);
    // The animation at that position of the list, once.
    void play_idle(int idleindx);
    void play_touch(int touchindex);
    // The animation at that position, once; a nameless one is ignored.
    void play_ani(int touchindex);

private:
    const std::vector<const engine::Animation*>& Animations();
    void PlayAt(int index, const char* caller);
};

using AniDataMap = std::map<int, AniData>;

}  // namespace Game
