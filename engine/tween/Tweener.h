#pragma once
// One running tween: its clock, its loops, and the callbacks it fires as it
// moves its target. The tween system owns it; Tween handles only watch it.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

struct TimeState;

class Tweener {
public:
    // `target` (may be null) keeps the tween alive only as long as it lives and
    // is what kills by target match; `createdFrame` is the frame it was made in.
    Tweener(std::unique_ptr<TweenDriver> driver, float duration, const Object* target, int64_t createdFrame);

    TweenOptions& options() { return options_; }
    // A tween of 0 s cannot loop forever; it then plays once.
    void SetLoops(int loops, LoopType type);

    // Advances by this frame's time; a tween made during this frame advances by 0.
    void Update(const TimeState& time);
    // Stops at once; with `complete` a tween that ends first jumps to its end and
    // fires its completion.
    void Kill(bool complete);

    // Neither finished nor killed, and its target (if it has one) still lives.
    bool IsActive() const { return !over_ && TargetAlive(); }
    // Finished or killed: the system drops it after its update.
    bool over() const { return over_; }
    // Whether `id` is the target's instance id or that of the object the target belongs to.
    bool Targets(uint64_t id) const;

private:
    bool TargetAlive() const { return !hasTarget_ || target_.get() != nullptr; }
    // Counts `dt` against the delay; false while the delay lasts, else `dt` is what is left.
    bool ConsumeDelay(double& dt);
    void Start();
    // Moves the target to the tween's place at `elapsed_` and fires the callbacks it passed.
    void Play();
    int64_t LoopsReached() const;
    void ApplyAt(int64_t loop, double loopProgress);
    void Invoke(const std::function<void()>& callback);

    std::unique_ptr<TweenDriver> driver_;
    double duration_;
    TweenOptions options_;
    WeakRef<const Object> target_;
    bool hasTarget_;
    uint64_t targetId_ = 0;
    uint64_t targetOwnerId_ = 0;
    int64_t createdFrame_;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    int64_t loopsReported_ = 0;
    bool started_ = false;
    bool over_ = false;
};

}  // namespace engine
