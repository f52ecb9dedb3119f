/*
 * Keeps the tweens in the order they were added and updates them in that order once per frame.
 * Kills only mark a tween as over; OnAnimate alone removes entries, after its loop, so indexes
 * stay valid while callbacks add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"

namespace engine {

TweenSystem* TweenSystem::Current() {
    auto* system = Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
    if (!system) Log::Error("No tween system is running; a tween was not started.");
    return system;
}

void TweenSystem::OnAnimate(Engine& engine) {
    // By index: callbacks may start tweens, which run from this frame on.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copy matters: a callback that adds a tween may reallocate the vector, which would
        // leave a reference into it dangling.
        const std::shared_ptr<Tweener> tween = tweens_[i];
        tween->Update(engine.time());
    }
    std::erase_if(tweens_, [](const auto& t) { return t->over(); });
}

std::shared_ptr<Tweener> TweenSystem::Add(std::unique_ptr<TweenDriver> driver, float duration, const Object* target) {
    // Written as a negation so that NaN is caught as well as negative values.
    if (!(duration >= 0)) {
        Log::Warning("A tween cannot last {} s; it ends at once.", duration);
        duration = 0;
    }
    auto tween = std::make_shared<Tweener>(std::move(driver), duration, target, Time::frameCount());
    // Replaces the default set in TweenOptions; a later SetEase overrides it.
    tween->options().ease = defaultEase;
    tweens_.push_back(tween);
    return tween;
}

template <class Match>
int TweenSystem::KillWhere(Match match, bool complete) {
    // Completing a tween may start others; those are not part of this kill.
    const size_t count = tweens_.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tweener> tween = tweens_[i];
        // Tweens already over stay listed until the next update, so they are skipped and not
        // counted twice.
        if (!tween->IsActive() || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillTweensOf(uint64_t id, bool complete) {
    return KillWhere([id](const Tweener& t) { return t.Targets(id); }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tweener&) { return true; }, complete);
}

int TweenSystem::activeCount() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace engine
