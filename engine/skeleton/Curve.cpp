/*
 * Turns a curve description from JSON into a Curve and evaluates it as eased progress between two
 * keys. FromJson takes a name or a four-number array and fills in the fields its type needs; Apply
 * then chooses the evaluation by type. For a Bezier it finds the point whose x is the given time
 * and returns that point's y, which relies on the x range FromJson enforces.
 */
#include "engine/skeleton/Curve.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

struct EaseName {
    const char* name;
    Ease ease;
};
constexpr EaseName kEaseNames[] = {
    {"inSine", Ease::InSine},       {"outSine", Ease::OutSine},       {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},     {"inOutCubic", Ease::InOutCubic},
    {"inExpo", Ease::InExpo},       {"outExpo", Ease::OutExpo},       {"inOutExpo", Ease::InOutExpo},
    {"inBack", Ease::InBack},       {"outBack", Ease::OutBack},       {"inOutBack", Ease::InOutBack},
    {"inElastic", Ease::InElastic}, {"outElastic", Ease::OutElastic}, {"inOutElastic", Ease::InOutElastic},
    {"inBounce", Ease::InBounce},   {"outBounce", Ease::OutBounce},   {"inOutBounce", Ease::InOutBounce},
};

float Bezier1D(float a, float b, float t) {
    // Control points 0, a, b, 1.
    const float u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

// The y of the Bezier at x = t, found by bisection on its monotonic x.
float SolveBezier(const Curve& c, float t) {
    float lo = 0, hi = 1;
    // Each step halves the interval, so 24 steps narrow it to 2^-24, about float precision. With
    // cx1 = 0, cx2 = 1 and t = 0.25, the first mid of 0.5 gives x = 0.5, which is not below t, so
    // hi becomes 0.5.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (Bezier1D(c.cx1, c.cx2, mid) < t ? lo : hi) = mid;
    }
    return Bezier1D(c.cy1, c.cy2, (lo + hi) / 2);
}

}  // namespace

float Curve::Apply(float t) const {
    switch (type) {
        case Type::Linear: return t;
        // Holds at 0 right up to the next key: t = 0.99 still gives 0.
        case Type::Stepped: return t >= 1 ? 1 : 0;
        case Type::Eased: return EvaluateEase(ease, t);
        case Type::Bezier: return SolveBezier(*this, t);
    }
    return t;
}

std::optional<Curve> Curve::FromJson(const nlohmann::json& j, std::string& error) {
    Curve c;
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (name == "linear") return c;
        if (name == "stepped") {
            c.type = Type::Stepped;
            return c;
        }
        // The match is exact and case-sensitive.
        for (const auto& e : kEaseNames) {
            if (name == e.name) {
                c.type = Type::Eased;
                c.ease = e.ease;
                return c;
            }
        }
        error = "unknown curve '" + name + "' (linear, stepped, an ease such as outBack, or [cx1, cy1, cx2, cy2])";
        return std::nullopt;
    }
    if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
        j[3].is_number()) {
        c.type = Type::Bezier;
        c.cx1 = j[0].get<float>();
        c.cy1 = j[1].get<float>();
        c.cx2 = j[2].get<float>();
        c.cy2 = j[3].get<float>();
        // SolveBezier needs an x that never runs backwards, or bisection could settle on the wrong
        // crossing; inner x values within 0..1 ensure that. The y values stay free, so a curve may
        // overshoot.
        if (c.cx1 < 0 || c.cx1 > 1 || c.cx2 < 0 || c.cx2 > 1) {
            error = "a Bezier curve's x values must lie in 0..1";
            return std::nullopt;
        }
        return c;
    }
    error = "'curve' must be a name or [cx1, cy1, cx2, cy2]";
    return std::nullopt;
}

}  // namespace engine
