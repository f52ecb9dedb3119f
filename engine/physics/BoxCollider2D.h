#pragma once
// A rectangle of `size` centred on `offset` in the object's local space.
#include "engine/physics/OutlineCollider2D.h"

namespace engine {

class BoxCollider2D : public OutlineCollider2D {
public:
    STORY_COMPONENT(BoxCollider2D)
    BoxCollider2D() = default;

    Vector2 size{1, 1};

    void Reflect(FieldVisitor& v) override;

protected:
    std::vector<Vector2> LocalOutline() const override;
};

}  // namespace engine
