/*
 * Places a shape's local corners in the world and passes them to the polygon tests, which is how
 * boxes and polygons answer queries. The outline is rebuilt on each call, so changed corners or
 * transforms count at once.
 */
#include "engine/physics/OutlineCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Polygon2D.h"

namespace engine {

std::vector<Vector2> OutlineCollider2D::WorldOutline() const {
    std::vector<Vector2> out = LocalOutline();
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (Vector2& p : out) p = toWorld.MultiplyPoint(p).xy();
    return out;
}

bool OutlineCollider2D::OverlapPoint(Vector2 worldPoint) const {
    return polygon2d::Contains(WorldOutline(), worldPoint);
}

bool OutlineCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    return polygon2d::Raycast(WorldOutline(), origin, direction, maxDistance, distance);
}

}  // namespace engine
