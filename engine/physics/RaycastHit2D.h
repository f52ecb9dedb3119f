#pragma once
// What a 2D ray or point query found. Read it at once: it holds plain pointers.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    Vector2 point{};      // where the ray reached the collider (the origin when it started inside)
    float distance = 0;   // along the ray, in world units

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
