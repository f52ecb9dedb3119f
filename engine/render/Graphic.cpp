/*
 * Finds a graphic's rectangle and canvas through its transform, and carries its colour, raycast
 * flag and material through reflection and copying.
 */
#include "engine/render/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::CopyUnreflected(const Component& original) {
    Component::CopyUnreflected(original);
    material_ = static_cast<const Graphic&>(original).material_;
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget);
    material_.Reflect(v, "material");
}

}  // namespace engine
