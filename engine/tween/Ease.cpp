/*
 * Computes easing curves that take progress from 0 to 1. Only one direction of each family is
 * written out, the in-ease or, for the bounce, the out-ease; Mirror and InOut derive the rest, and
 * EvaluateEase picks the combination. Progress is not clamped, and the back and elastic curves
 * leave the 0 to 1 range on their way.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out back ease overshoots further on each side, as the equations have it.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = kElasticPeriod * 1.5f;

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
// The power alone would start at 2^-10, about 0.001, so 0 is forced.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Dips below zero first: with overshoot 1.70158, t = 0.5 gives about -0.088.
float InBack(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float InElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of shift puts the sine at -1 when t is 1, so the swing ends exactly at 1.
    const float shift = period / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * kPi / period);
}

// Four parabolas that meet at 1. The second is lowest at t = 1.5 / 2.75, where it gives 0.75, and
// is back at 1 by 2 / 2.75.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return k * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return k * t * t + 0.9375f; }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Turns an in-ease into its out-ease (and back).
template <class Fn>
float Mirror(Fn in, float t) { return 1 - in(1 - t); }

// Plays an in-ease over the first half and its mirror over the second.
template <class Fn>
float InOut(Fn in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// Mirror and InOut call their ease with t alone, so these wrappers fix the second argument.
float InBackDefault(float t) { return InBack(t, kBackOvershoot); }
float InBackInOut(float t) { return InBack(t, kInOutBackOvershoot); }
float InElasticDefault(float t) { return InElastic(t, kElasticPeriod); }
float InElasticInOut(float t) { return InElastic(t, kInOutElasticPeriod); }
float InBounce(float t) { return Mirror(OutBounce, t); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return Mirror(InSine, t);
        case Ease::InOutSine: return InOut(InSine, t);
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Mirror(InQuad, t);
        // At t = 0.75 this is 1 - InQuad(0.5) / 2 = 0.875.
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Mirror(InCubic, t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Mirror(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InBack: return InBackDefault(t);
        case Ease::OutBack: return Mirror(InBackDefault, t);
        case Ease::InOutBack: return InOut(InBackInOut, t);
        case Ease::InElastic: return InElasticDefault(t);
        case Ease::OutElastic: return Mirror(InElasticDefault, t);
        case Ease::InOutElastic: return InOut(InElasticInOut, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace engine
