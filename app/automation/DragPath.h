#pragma once
// The screen path of a drag: straight segments through the given points,
// walked at an even speed, so each point is reached at its share of the length.
#include <vector>

#include "engine/core/Math.h"

namespace automation {

class DragPath {
public:
    // At least one point.
    explicit DragPath(std::vector<engine::Vector2> points);

    // The point `fraction` (0 to 1) of the way along.
    engine::Vector2 At(float fraction) const;
    engine::Vector2 front() const { return points_.front(); }
    engine::Vector2 back() const { return points_.back(); }

private:
    std::vector<engine::Vector2> points_;
    std::vector<float> distances_;  // along the path to each point
};

}  // namespace automation
