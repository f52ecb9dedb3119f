/*
 * Answers point and ray queries for a circle, deriving its world centre and radius from the
 * transform on each call, so nothing cached can go stale when the object moves.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

STORY_REGISTER_COMPONENT(CircleCollider2D);

Vector2 CircleCollider2D::worldCenter() const { return transform()->TransformPoint(offset).xy(); }

float CircleCollider2D::worldRadius() const {
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Scaled by (2, 3), a radius of 0.5 measures 1 and 1.5 along the two axes, and the larger is
    // kept.
    const float sx = m.MultiplyVector({radius, 0, 0}).xy().magnitude();
    const float sy = m.MultiplyVector({0, radius, 0}).xy().magnitude();
    return std::max(sx, sy);
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const float r = worldRadius();
    return (worldPoint - worldCenter()).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    const Vector2 toOrigin = origin - worldCenter();
    const float r = worldRadius();
    const float c = toOrigin.sqrMagnitude() - r * r;
    if (c <= 0) {
        distance = 0;
        return true;
    }
    // |toOrigin + t * direction| = r with a unit direction: t^2 + 2bt + c = 0.
    const float b = Vector2::Dot(toOrigin, direction);
    const float disc = b * b - c;
    // From outside, b > 0 means the ray heads away and a negative disc that its line misses. From
    // (-3, 0) along (1, 0) to a unit circle at (0, 0): c = 8, b = -3, disc = 1, t = 2.
    if (b > 0 || disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = t;
    return true;
}

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("radius", radius);
}

}  // namespace engine
