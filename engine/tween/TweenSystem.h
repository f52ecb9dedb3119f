#pragma once
// Owns every running tween and advances them at the animation step of the
// frame (before skeletons). Tweens killed during the update stop at once and
// are dropped once the update is over, so callbacks may kill any tween.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Tweener;
class TweenDriver;

class TweenSystem : public EngineSystem {
public:
    // The current engine's tween system; null (with an error logged) when it has none.
    static TweenSystem* Current();

    int order() const override { return 100; }
    void OnAnimate(Engine& engine) override;

    // Starts a tween of `duration` seconds that lives as long as `target` (when given).
    std::shared_ptr<Tweener> Add(std::unique_ptr<TweenDriver> driver, float duration, const Object* target);

    // Kill the tweens of an object or component (an object's id also matches
    // the tweens of its components); return how many were killed.
    int KillTweensOf(uint64_t id, bool complete);
    int KillAll(bool complete);
    // Tweens still running (neither finished nor killed).
    int activeCount() const;

    // The curve of a tween that is given none.
    Ease defaultEase = Ease::OutQuad;

private:
    template <class Match>
    int KillWhere(Match match, bool complete);

    std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace engine
