#pragma once
// Triangles of a stroked path whose width and colour may change from point to
// point, with round joins and optional round caps: what line renderers draw.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

struct PolylinePoint {
    Vector2 position;
    float width = 0.1f;
    Color color = Color::white();
};

// Appends the stroke of `points` to `out`. Repeated points are skipped;
// `capSegments` above 0 rounds both ends with that many segments.
void AppendPolyline(MeshData& out, const std::vector<PolylinePoint>& points, int capSegments = 0);

}  // namespace engine
