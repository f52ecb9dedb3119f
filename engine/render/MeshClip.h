#pragma once
// Cuts triangles down to the part on one side of some lines, keeping colours
// and texture coordinates: what filled images (a bar that empties, a clock
// wipe) are made of.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

// Points p with Dot(normal, p) <= offset.
struct HalfPlane {
    Vector2 normal;
    float offset = 0;
};

// The parts of `mesh` inside every one of `planes`, appended to `out`.
void AppendClipped(MeshData& out, const MeshData& mesh, const std::vector<HalfPlane>& planes);

}  // namespace engine
