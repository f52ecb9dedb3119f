#pragma once
// A closed outline through `points` (shifted by `offset`) in the object's local
// space; may be concave. Fewer than three points hit nothing.
#include <vector>

#include "engine/physics/OutlineCollider2D.h"

namespace engine {

class PolygonCollider2D : public OutlineCollider2D {
public:
    STORY_COMPONENT(PolygonCollider2D)
    PolygonCollider2D() = default;

    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void Reflect(FieldVisitor& v) override;

protected:
    std::vector<Vector2> LocalOutline() const override;
};

}  // namespace engine
