#pragma once
// Queries against the 2D colliders of the current engine's world. Only enabled
// colliders on objects active in the hierarchy take part; triggers do too.
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider along the ray within `distance`; an empty hit when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity);
    // Every collider along the ray within `distance`, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity);
    // A collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);

    // The colliders that queries consider now.
    static std::vector<Collider2D*> ActiveColliders();
};

}  // namespace engine
