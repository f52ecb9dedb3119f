#pragma once
// How a keyframed value travels from one key to the next: straight, held until
// the next key, along one of the tween eases, or along a cubic Bezier given by
// its two inner control points (x in time, y in value, both 0..1).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

struct Curve {
    enum class Type { Linear, Stepped, Eased, Bezier };
    Type type = Type::Linear;
    Ease ease = Ease::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // The eased progress for progress t in [0, 1] between two keys.
    float Apply(float t) const;

    // Reads "linear", "stepped", an ease name ("outBack", "inOutSine", ...) or
    // [cx1, cy1, cx2, cy2]; on failure returns nothing and sets `error`.
    static std::optional<Curve> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace engine
