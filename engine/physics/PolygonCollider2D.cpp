/*
 * Supplies the listed points, shifted by the offset on a copy, to the inherited outline tests, and
 * exposes the unshifted points to visitors.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

STORY_REGISTER_COMPONENT(PolygonCollider2D);

std::vector<Vector2> PolygonCollider2D::LocalOutline() const {
    std::vector<Vector2> out = points;
    for (Vector2& p : out) p += offset;
    return out;
}

void PolygonCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("points", points);
}

}  // namespace engine
