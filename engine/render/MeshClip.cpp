/*
 * Cuts triangles by half-planes, one plane after another. AppendClipped treats each triangle as a
 * polygon, narrows it with ClipPolygon, and appends what is left as a fan with its own vertices.
 */
#include "engine/render/MeshClip.h"

namespace engine {

namespace {
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vector2::Lerp(a.uv, b.uv, t)};
}

// Negative inside, 0 on the line, positive outside. The value scales with the normal's length,
// which cancels out in the crossing below, so normals need not have unit length.
float Distance(const HalfPlane& h, const Vertex& v) { return Vector2::Dot(h.normal, v.position) - h.offset; }

std::vector<Vertex> ClipPolygon(const std::vector<Vertex>& poly, const HalfPlane& h) {
    std::vector<Vertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const float da = Distance(h, a), db = Distance(h, b);
        if (da <= 0) out.push_back(a);
        // With da = -1 and db = 3 the crossing lies at t = 0.25. The strict signs keep a corner
        // lying on the line from being added twice.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    return out;
}
}  // namespace

void AppendClipped(MeshData& out, const MeshData& mesh, const std::vector<HalfPlane>& planes) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::vector<Vertex> poly{mesh.vertices[size_t(mesh.indices[t])], mesh.vertices[size_t(mesh.indices[t + 1])],
                                 mesh.vertices[size_t(mesh.indices[t + 2])]};
        for (const auto& h : planes) {
            poly = ClipPolygon(poly, h);
            if (poly.size() < 3) break;
        }
        if (poly.size() < 3) continue;
        const int base = int(out.vertices.size());
        out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
        // A convex polygon stays convex when cut, so a fan from its first vertex fills it: four
        // corners give 0, 1, 2 and 0, 2, 3.
        for (int i = 1; i + 1 < int(poly.size()); ++i) out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace engine
