#pragma once
// A circle of `radius` around `offset` in the object's local space. Under a
// non-uniform scale it stays round, with the larger of the two scaled radii.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    STORY_COMPONENT(CircleCollider2D)
    CircleCollider2D() = default;

    float radius = 0.5f;

    bool OverlapPoint(Vector2 worldPoint) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const override;
    Vector2 worldCenter() const;
    float worldRadius() const;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
