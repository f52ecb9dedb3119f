/*
 * Hands visitors the shared fields; each shape's Reflect then adds its own.
 */
#include "engine/physics/Collider2D.h"

namespace engine {

void Collider2D::Reflect(FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("isTrigger", isTrigger);
}

}  // namespace engine
