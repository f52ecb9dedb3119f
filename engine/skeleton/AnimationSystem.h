#pragma once
// Advances every enabled skeleton component once a frame, after the tweens
// (frame step 5), in scaled time; completion listeners run here.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class SkeletonInstance;

class AnimationSystem : public EngineSystem {
public:
    // Picks up the skeleton components already enabled in the current engine's world.
    AnimationSystem();

    int order() const override { return 200; }
    void OnAnimate(Engine& engine) override;

    // The current engine's system, or null when it has none.
    static AnimationSystem* Current();
    // Skeleton components belong to the current engine's system while they are
    // enabled. Joining without a system logs a warning (once): nothing would move.
    static void Join(Component* owner, SkeletonInstance* skeleton);
    static void Leave(const SkeletonInstance* skeleton);

private:
    void Add(Component* owner, SkeletonInstance* skeleton);
    void Remove(const SkeletonInstance* skeleton);

    struct Member {
        WeakRef<Component> owner;
        SkeletonInstance* skeleton;
    };
    std::vector<Member> members_;
    bool advancing_ = false;
};

}  // namespace engine
