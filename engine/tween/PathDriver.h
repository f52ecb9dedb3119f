#pragma once
// Drives a position along straight segments: from where the target stands
// when the tween starts through every waypoint in turn, at an even speed over
// the whole length, so each waypoint is reached at its share of the distance.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class PathDriver final : public TweenDriver {
public:
    PathDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints);

    void Begin() override;
    void Apply(float eased, int64_t cycle) override;

private:
    // The point `distance` along the path; beyond either end it carries on
    // along the first or last segment (overshooting eases).
    Vector3 PointAt(float distance) const;

    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;    // the start, then the waypoints
    std::vector<float> distances_;   // distance along the path to each point
};

}  // namespace engine
