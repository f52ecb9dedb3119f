/*
 * Looks up and starts animations for one record, by name or by list position, through a list
 * cached on first use. Playing leaves state and isClick alone; the scene that owns the record must
 * update them.
 */
#include "game/story/AniData.h"

#include "engine/core/Log.h"
#include "game/story/SkeletonFun.h"

namespace Game {

const std::vector<const engine::Animation*>& AniData::Animations() {
    if (anilist.empty()) anilist = SkeletonFun::Animations(ani.get());
    return anilist;
}

float AniData::getanitimes(std::string_view name) {
    const engine::Animation* found = SkeletonFun::Named(Animations(), name);
    // A result of 0 can also be a real animation of no length; Has_Ani tells the two apart.
    return found ? found->duration : 0;
}

bool AniData::Has_Ani(std::string_view name) { return SkeletonFun::Named(Animations(), name) != nullptr; }

void AniData::play_ani(std::string_view name, bool loop) {
    if (Has_Ani(name)) ani->state()->SetAnimation(0, name, loop);
}

void AniData::play_ani(std::string_view name, float starttiems, bool loop) {
    if (!Has_Ani(name)) return;
    // The start offset is written to the new track entry, so it must follow SetAnimation.
    if (engine::TrackEntry* entry = ani->state()->SetAnimation(0, name, loop)) entry->trackTime = starttiems;
}

void AniData::PlayAt(int index, const char* caller) {
    if (const engine::Animation* animation = SkeletonFun::At(Animations(), index, caller))
        ani->state()->SetAnimation(0, animation, false);
}

void AniData::play_idle(int idleindx) { PlayAt(idleindx, "play_idle"); }

void AniData::play_touch(int touchindex) { PlayAt(touchindex, "play_touch"); }

void AniData::play_ani(int touchindex) {
    const engine::Animation* animation = SkeletonFun::At(Animations(), touchindex, "play_ani");
    // Goes by the animation's name, unlike PlayAt, which hands over the animation itself.
    if (animation && !animation->name.empty() && Has_Ani(animation->name))
        ani->state()->SetAnimation(0, animation->name, false);
}

}  // namespace Game
