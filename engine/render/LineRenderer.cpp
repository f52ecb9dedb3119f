/*
 * Turns a list of points into a flat stroked mesh. BuildWorldMesh moves the points to world space
 * while summing the distance along them, then gives each point its width and colour in a second
 * pass, because the total length is known only after the last point. AppendPolyline makes the
 * triangles from the result.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Polyline.h"

namespace engine {

// A negative count becomes 0 first, since cast to size_t it would ask for an enormous list.
void LineRenderer::set_positionCount(int count) { positions_.resize(size_t(std::max(0, count))); }

bool LineRenderer::HasPosition(int index) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::Error("LineRenderer '{}': position {} is outside its {} points", name(), index, positionCount());
    return false;
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (HasPosition(index)) positions_[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const { return HasPosition(index) ? positions_[size_t(index)] : Vector3{}; }

bool LineRenderer::BuildWorldMesh(MeshData& out, const Texture*& texture) {
    if (positions_.size() < 2) return false;
    const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::Identity() : transform()->localToWorldMatrix();
    std::vector<Vector2> path;
    std::vector<float> along{0};  // distance from the first point
    path.reserve(positions_.size());
    for (const Vector3& p : positions_) {
        // Dropping z here means lengths are measured in the world's xy plane, after any scaling by
        // the transform.
        path.push_back(toWorld.MultiplyPoint(p).xy());
        if (path.size() > 1) along.push_back(along.back() + Vector2::Distance(path[path.size() - 2], path.back()));
    }
    const float length = along.back();
    std::vector<PolylinePoint> points;
    points.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        // Points at (0,0), (3,0) and (3,1) lie at 0, 3 and 4, so t is 0, 0.75 and 1. When all
        // points coincide the length is 0, and t stays 0 instead of dividing by it.
        const float t = length > 0 ? along[i] / length : 0;
        points.push_back({path[i], Mathf::Lerp(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
    }
    out.Clear();
    texture = nullptr;
    AppendPolyline(out, points, numCapVertices);
    return !out.indices.empty();
}

void LineRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("numCapVertices", numCapVertices);
    v.Field("positions", positions_);
}

STORY_REGISTER_COMPONENT(LineRenderer);

}  // namespace engine
