/*
 * Joins, moves and measures flat triangle lists in place, keeping indices pointed at the right
 * vertices as meshes are put together.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

void MeshData::Append(const MeshData& other) {
    // Read before the insert: with 4 vertices already here, the other mesh's index 2 becomes 6.
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (int i : other.indices) indices.push_back(base + i);
}

void MeshData::Transform(const Matrix4x4& m, Color tint) {
    for (auto& v : vertices) {
        // Only x and y are kept; whatever depth the matrix gives is dropped.
        Vector3 p = m.MultiplyPoint({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        v.color = v.color * tint;
    }
}

void MeshData::AddQuad(Rect r, Color c, Rect uv) {
    const int base = int(vertices.size());
    vertices.push_back({{r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMin()}});
    vertices.push_back({{r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()}});
    vertices.push_back({{r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMax()}});
    vertices.push_back({{r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()}});
    // Both triangles share the diagonal from corner 0 to corner 2. GeometryBatch spots quads by
    // this very index order.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Rect MeshData::Bounds() const {
    if (vertices.empty()) return {};
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() and not min(), which for a float is the smallest positive number and would spoil
    // the result for wholly negative positions.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (auto& v : vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
