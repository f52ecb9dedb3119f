#pragma once
// Drives one value of a target, read and written through a getter and a
// setter, from wherever it stands when the tween starts to a fixed end value.
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

inline float LerpUnclamped(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
inline Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color LerpUnclamped(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Begin() override { start_ = get_(); }
    void Apply(float eased, int64_t cycle) override {
        set_(LerpUnclamped(start_, end_, float(cycle) + eased));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

}  // namespace engine
