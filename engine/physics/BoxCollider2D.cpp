/*
 * Supplies a box's four corners, starting at the bottom left for a positive size, to the inherited
 * point and ray tests, and exposes its size to field visitors.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

STORY_REGISTER_COMPONENT(BoxCollider2D);

std::vector<Vector2> BoxCollider2D::LocalOutline() const {
    const Vector2 h = size * 0.5f;
    return {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
            offset + Vector2{-h.x, h.y}};
}

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("size", size);
}

}  // namespace engine
