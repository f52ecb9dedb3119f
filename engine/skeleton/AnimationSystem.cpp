/*
 * Keeps a list of skeleton components and advances the active ones each frame. Components enter
 * through Join and go through Leave, which forward to the current engine's system; the constructor
 * collects those enabled before it existed. Removal while the frame loop runs only clears the
 * entry's owner, and the loop's end erases such entries.
 */
#include "engine/skeleton/AnimationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine {

namespace {
template <class T>
void AddEnabled(std::vector<std::pair<Component*, SkeletonInstance*>>& out, World& world) {
    for (T* c : world.FindObjectsOfType<T>())
        if (c->isActiveAndEnabled()) out.emplace_back(c, c);
}
}  // namespace

AnimationSystem::AnimationSystem() {
    if (!Engine::HasCurrent()) return;
    std::vector<std::pair<Component*, SkeletonInstance*>> enabled;
    AddEnabled<SkeletonAnimation>(enabled, Engine::Current().world());
    AddEnabled<SkeletonGraphic>(enabled, Engine::Current().world());
    for (auto [owner, skeleton] : enabled) Add(owner, skeleton);
}

void AnimationSystem::Join(Component* owner, SkeletonInstance* skeleton) {
    if (AnimationSystem* system = Current()) {
        system->Add(owner, skeleton);
        return;
    }
    static bool warned = false;
    if (!warned) Log::Warning("No AnimationSystem in the engine: skeletons will not animate");
    warned = true;
}

void AnimationSystem::Leave(const SkeletonInstance* skeleton) {
    if (AnimationSystem* system = Current()) system->Remove(skeleton);
}

AnimationSystem* AnimationSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Component* owner, SkeletonInstance* skeleton) {
    // An entry with a cleared owner does not count, so a skeleton that leaves and rejoins during
    // the loop gets a new entry beyond its count.
    for (const auto& m : members_)
        if (m.skeleton == skeleton && m.owner) return;
    members_.push_back({owner, skeleton});
}

void AnimationSystem::Remove(const SkeletonInstance* skeleton) {
    for (auto& m : members_)
        if (m.skeleton == skeleton) m.owner.reset();
    // Erasing during OnAnimate would shift the indices its loop is walking.
    if (!advancing_) std::erase_if(members_, [](const Member& m) { return !m.owner; });
}

void AnimationSystem::OnAnimate(Engine& engine) {
    const float delta = engine.time().deltaTime;
    advancing_ = true;
    // By index: a listener may enable skeletons (they start next frame) or disable them.
    const size_t count = members_.size();
    for (size_t i = 0; i < count; ++i) {
        // The skeleton pointer is raw, so it is followed only while the weak owner still resolves.
        Component* owner = members_[i].owner.get();
        if (owner && owner->isActiveAndEnabled()) members_[i].skeleton->Advance(delta);
    }
    advancing_ = false;
    std::erase_if(members_, [](const Member& m) { return !m.owner; });
}

}  // namespace engine
