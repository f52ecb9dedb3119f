#pragma once
// Base of the 2D colliders that taps and rays hit. Shapes are given in the
// object's local space and follow its world transform (position, rotation,
// scale), so a collider moves, turns and grows with its picture.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset{};
    // Triggers take part in every query; the game uses them only as tap targets.
    bool isTrigger = false;

    // Whether the world point lies inside (or on the edge of) the shape.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // Distance along the unit `direction` from `origin` to the shape, if it is
    // reached within `maxDistance`. A ray starting inside hits at distance 0.
    virtual bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    Collider2D() = default;
};

}  // namespace engine
