#pragma once
// A collider whose shape is a closed outline of straight edges (boxes and
// polygons). The outline is placed in the world through the object's full
// transform, so rotation, non-uniform scale and a parent's skew all apply.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class OutlineCollider2D : public Collider2D {
public:
    bool OverlapPoint(Vector2 worldPoint) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const override;
    // The outline's corners in world space, in order.
    std::vector<Vector2> WorldOutline() const;

protected:
    OutlineCollider2D() = default;
    // The corners in the object's local space, offset included.
    virtual std::vector<Vector2> LocalOutline() const = 0;
};

}  // namespace engine
