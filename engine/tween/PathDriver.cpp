/*
 * Walks a polyline by distance rather than by waypoint index. Begin must run before Apply: it puts
 * the target's current position ahead of the waypoints and adds up the segment lengths, and Apply
 * turns eased progress into a distance along them.
 */
#include "engine/tween/PathDriver.h"

#include <utility>

namespace engine {

PathDriver::PathDriver(std::function<Vector3()> get, std::function<void(Vector3)> set,
                       std::vector<Vector3> waypoints)
    : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)) {}

void PathDriver::Begin() {
    points_.assign(1, get_());
    points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
    distances_.assign(1, 0.0f);
    // Points (0,0,0), (3,0,0), (3,4,0) give distances 0, 3, 7.
    for (size_t i = 1; i < points_.size(); ++i)
        distances_.push_back(distances_.back() + Vector3::Distance(points_[i - 1], points_[i]));
}

void PathDriver::Apply(float eased, int64_t cycle) {
    const Vector3 shift = (points_.back() - points_.front()) * float(cycle);
    set_(PointAt(eased * distances_.back()) + shift);
}

Vector3 PathDriver::PointAt(float distance) const {
    if (points_.size() < 2) return points_.front();
    size_t end = 1;
    while (end + 1 < points_.size() && distances_[end] < distance) ++end;
    const float length = distances_[end] - distances_[end - 1];
    // A segment of no length would divide by zero, so it yields its end point.
    const float t = length > 0 ? (distance - distances_[end - 1]) / length : 1.0f;
    return Vector3::Lerp(points_[end - 1], points_[end], t);
}

}  // namespace engine
