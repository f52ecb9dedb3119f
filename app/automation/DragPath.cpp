/*
 * Stores the path's length up to each point once, then finds a share of the whole by walking to
 * the segment that holds that distance.
 */
#include "app/automation/DragPath.h"

#include <algorithm>

namespace automation {

DragPath::DragPath(std::vector<engine::Vector2> points) : points_(std::move(points)) {
    float length = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) length += (points_[i] - points_[i - 1]).magnitude();
        distances_.push_back(length);
    }
}

engine::Vector2 DragPath::At(float fraction) const {
    const float total = distances_.back();
    // Covers a single point and points that all coincide; the code below needs a second point.
    if (total <= 0) return points_.back();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    size_t i = 1;
    while (i + 1 < points_.size() && distances_[i] < distance) ++i;
    const float segment = distances_[i] - distances_[i - 1];
    // Points (0,0), (3,4), (3,14) have distances 0, 5, 15; half way is 7.5, a quarter into the
    // second segment, which gives (3, 6.5).
    const float t = segment > 0 ? (distance - distances_[i - 1]) / segment : 1;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

}  // namespace automation
