#include "engine/render/Polyline.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kJoinStep = kPi / 10;  // largest angle of one join segment

Vector2 LeftNormal(Vector2 from, Vector2 to) {
    const Vector2 d = (to - from).normalized();
    return {-d.y, d.x};
}

int AddVertex(MeshData& m, Vector2 p, Color c) {
    m.vertices.push_back({p, c, {}});
    return int(m.vertices.size()) - 1;
}

// A fan round `p` from direction angle a0 through `sweep` radians.
void AddFan(MeshData& m, const PolylinePoint& p, float a0, float sweep, int segments) {
    const float r = p.width / 2;
    const int centre = AddVertex(m, p.position, p.color);
    int prev = AddVertex(m, p.position + Vector2{std::cos(a0), std::sin(a0)} * r, p.color);
    for (int i = 1; i <= segments; ++i) {
        const float a = a0 + sweep * float(i) / float(segments);
        const int next = AddVertex(m, p.position + Vector2{std::cos(a), std::sin(a)} * r, p.color);
        m.indices.insert(m.indices.end(), {centre, prev, next});
        prev = next;
    }
}

float AngleOf(Vector2 v) { return std::atan2(v.y, v.x); }

void AddSegment(MeshData& m, const PolylinePoint& a, const PolylinePoint& b) {
    const Vector2 n = LeftNormal(a.position, b.position);
    const int i0 = AddVertex(m, a.position + n * (a.width / 2), a.color);
    const int i1 = AddVertex(m, a.position - n * (a.width / 2), a.color);
    const int i2 = AddVertex(m, b.position - n * (b.width / 2), b.color);
    const int i3 = AddVertex(m, b.position + n * (b.width / 2), b.color);
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
}

// Fills the notch on the outer side of the turn at `p`.
void AddJoin(MeshData& m, Vector2 before, const PolylinePoint& p, Vector2 after) {
    const Vector2 d0 = (p.position - before).normalized();
    const Vector2 d1 = (after - p.position).normalized();
    const float cross = d0.x * d1.y - d0.y * d1.x;
    if (std::fabs(cross) < 1e-6f && Vector2::Dot(d0, d1) > 0) return;  // straight on
    // A left turn opens on the right, so the fan goes from one right normal to the next.
    const float side = cross > 0 ? -1.0f : 1.0f;
    const float a0 = AngleOf(Vector2{-d0.y, d0.x} * side);
    float sweep = AngleOf(Vector2{-d1.y, d1.x} * side) - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    AddFan(m, p, a0, sweep, std::max(1, int(std::ceil(std::fabs(sweep) / kJoinStep))));
}

std::vector<PolylinePoint> WithoutRepeats(const std::vector<PolylinePoint>& points) {
    std::vector<PolylinePoint> out;
    for (const auto& p : points)
        if (out.empty() || (p.position - out.back().position).sqrMagnitude() > 1e-12f) out.push_back(p);
    return out;
}
}  // namespace

void AppendPolyline(MeshData& out, const std::vector<PolylinePoint>& points, int capSegments) {
    const std::vector<PolylinePoint> pts = WithoutRepeats(points);
    if (pts.size() < 2) return;
    for (size_t i = 0; i + 1 < pts.size(); ++i) AddSegment(out, pts[i], pts[i + 1]);
    for (size_t i = 1; i + 1 < pts.size(); ++i) AddJoin(out, pts[i - 1].position, pts[i], pts[i + 1].position);
    if (capSegments <= 0) return;
    const Vector2 n0 = LeftNormal(pts[0].position, pts[1].position);
    AddFan(out, pts.front(), AngleOf(n0), kPi, capSegments);
    const Vector2 n1 = LeftNormal(pts[pts.size() - 2].position, pts.back().position);
    AddFan(out, pts.back(), AngleOf(-n1), kPi, capSegments);
}

}  // namespace engine
