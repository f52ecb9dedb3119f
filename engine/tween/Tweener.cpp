/*
 * Runs one tween through its life: wait out the delay, read the start value once, then turn
 * elapsed time into a loop index and a progress for the driver. Finishing and killing both set
 * `over_` before the completion callback runs, so a kill from inside that callback returns at
 * once.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame lengths add up with rounding; a tween this close to a loop's end has reached it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tweener::Tweener(std::unique_ptr<TweenDriver> driver, float duration, const Object* target, int64_t createdFrame)
    : driver_(std::move(driver)), duration_(duration), target_(target), hasTarget_(target != nullptr),
      createdFrame_(createdFrame) {
    if (!target) return;
    // The ids are copied now, so matching does not need to reach into the target later.
    targetId_ = target->GetInstanceID();
    if (auto* component = dynamic_cast<const Component*>(target); component && component->gameObject())
        targetOwnerId_ = component->gameObject()->GetInstanceID();
}

void Tweener::SetLoops(int loops, LoopType type) {
    if (loops == 0) loops = 1;
    if (loops < 0 && duration_ <= 0) {
        Log::Warning("A tween of 0 s cannot loop forever; it plays once.");
        loops = 1;
    }
    options_.loops = loops < 0 ? -1 : loops;
    options_.loopType = type;
}

bool Tweener::Targets(uint64_t id) const {
    // Zero marks an id that was not set, so it must not match.
    return id != 0 && (id == targetId_ || id == targetOwnerId_);
}

void Tweener::Update(const TimeState& time) {
    if (over_ || options_.paused) return;
    if (!TargetAlive()) {
        over_ = true;
        return;
    }
    double dt = 0;
    // The frame's delta covers time before the tween existed, so it does not count in the creation
    // frame.
    if (createdFrame_ != time.frameCount) dt = options_.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (!ConsumeDelay(dt)) return;
    Start();
    elapsed_ += dt;
    Play();
}

void Tweener::Kill(bool complete) {
    if (over_) return;
    over_ = true;
    if (!complete || options_.loops < 0 || !TargetAlive()) return;
    // A tween killed during its delay has not read its start yet, and the driver needs that before
    // it can be applied.
    Start();
    ApplyAt(options_.loops - 1, 1.0);
    auto onComplete = std::move(options_.onComplete);
    if (onComplete) onComplete();
}

bool Tweener::ConsumeDelay(double& dt) {
    if (started_) return true;
    delayElapsed_ += dt;
    if (delayElapsed_ + kTimeEpsilon < options_.delay) return false;
    // With a delay of 0.5 s, 0.4 s waited and a frame of 0.2 s, the remaining 0.1 s goes to the
    // first loop.
    dt = std::max(0.0, delayElapsed_ - options_.delay);
    return true;
}

void Tweener::Start() {
    if (started_) return;
    started_ = true;
    driver_->Begin();
}

void Tweener::Play() {
    const int64_t reached = LoopsReached();
    const bool finished = options_.loops > 0 && reached >= options_.loops;
    if (finished)
        ApplyAt(options_.loops - 1, 1.0);
    else
        ApplyAt(reached, std::clamp((elapsed_ - double(reached) * duration_) / duration_, 0.0, 1.0));
    Invoke(options_.onUpdate);
    // A long frame can pass several loops; each is reported, unless a callback kills the tween.
    while (!over_ && loopsReported_ < reached) {
        ++loopsReported_;
        Invoke(options_.onStepComplete);
    }
    if (over_ || !finished) return;
    over_ = true;
    // Moved out first, so the callback can set a new one without destroying itself while running.
    auto onComplete = std::move(options_.onComplete);
    if (onComplete) onComplete();
}

int64_t Tweener::LoopsReached() const {
    const int64_t loops = options_.loops;
    if (duration_ <= 0) return loops;
    // For 1 s loops, 2.5 s elapsed gives 2: two loops done, the third half played.
    const auto reached = int64_t(std::floor((elapsed_ + kTimeEpsilon) / duration_));
    return loops > 0 ? std::min(reached, loops) : reached;
}

void Tweener::ApplyAt(int64_t loop, double loopProgress) {
    double progress = loopProgress;
    int64_t cycle = 0;
    // Loops count from 0, so odd ones run backwards. A yoyo of 2 loops ends on index 1 at progress
    // 1 - 1 = 0, back at the start value.
    if (options_.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - loopProgress;
    if (options_.loopType == LoopType::Incremental) cycle = loop;
    driver_->Apply(EvaluateEase(options_.ease, float(progress)), cycle);
}

void Tweener::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy, so the callback may replace itself through its own handle.
    auto run = callback;
    run();
}

}  // namespace engine
