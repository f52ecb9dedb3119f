#pragma once
// Point and ray tests against a closed outline given as its corners in order.
// The outline may be concave; winding does not matter.
#include <vector>

#include "engine/core/Math.h"

namespace engine::polygon2d {

// Inside or on the outline (even-odd rule, edges count as inside).
bool Contains(const std::vector<Vector2>& outline, Vector2 p);
// Distance along the unit `direction` to the first edge crossed within
// `maxDistance`; 0 when `origin` is inside.
bool Raycast(const std::vector<Vector2>& outline, Vector2 origin, Vector2 direction, float maxDistance,
             float& distance);

}  // namespace engine::polygon2d
