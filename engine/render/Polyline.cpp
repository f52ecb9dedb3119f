#include "engine/render/Polyline.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kJoinStep = kPi / 10;  // largest angle of one segment of a round join
// Turns gentler than this share one mitred edge, so smooth strokes have no
// seams or overlaps; sharper ones get a round join.
const float kMiterCos = std::cos(35 * kDeg2Rad);

Vector2 LeftNormal(Vector2 d) { return {-d.y, d.x}; }
float AngleOf(Vector2 v) { return std::atan2(v.y, v.x); }

int AddVertex(MeshData& m, Vector2 p, Color c) {
    m.vertices.push_back({p, c, {}});
    return int(m.vertices.size()) - 1;
}

// The stroke's two edges where one segment ends and the next begins.
struct Edges {
    Vector2 inLeft, inRight;    // end of the segment arriving here
    Vector2 outLeft, outRight;  // start of the segment leaving here
};

// A fan round `centre` from `from` to `to` (both as far from it), turning by `sweep`.
void AddFan(MeshData& m, Vector2 centre, Vector2 from, Vector2 to, float sweep, Color c, int segments) {
    const float r = (from - centre).magnitude();
    const float a0 = AngleOf(from - centre);
    const int hub = AddVertex(m, centre, c);
    int prev = AddVertex(m, from, c);
    for (int i = 1; i <= segments; ++i) {
        const float a = a0 + sweep * float(i) / float(segments);
        const Vector2 p = i == segments ? to : centre + Vector2{std::cos(a), std::sin(a)} * r;
        const int next = AddVertex(m, p, c);
        m.indices.insert(m.indices.end(), {hub, prev, next});
        prev = next;
    }
}

Edges EdgesAt(MeshData& m, const std::vector<PolylinePoint>& pts, size_t i) {
    const PolylinePoint& p = pts[i];
    const float h = p.width / 2;
    const Vector2 dIn = i > 0 ? (p.position - pts[i - 1].position).normalized() : Vector2{};
    const Vector2 dOut = i + 1 < pts.size() ? (pts[i + 1].position - p.position).normalized() : dIn;
    const Vector2 nIn = LeftNormal(i > 0 ? dIn : dOut), nOut = LeftNormal(dOut);
    const float cosTurn = Vector2::Dot(i > 0 ? dIn : dOut, dOut);
    if (cosTurn >= kMiterCos) {
        const Vector2 miter = (nIn + nOut).normalized();
        const Vector2 offset = miter * (h / std::max(0.5f, Vector2::Dot(miter, nIn)));
        return {p.position + offset, p.position - offset, p.position + offset, p.position - offset};
    }
    Edges e{p.position + nIn * h, p.position - nIn * h, p.position + nOut * h, p.position - nOut * h};
    // A left turn opens on the right: fill from the arriving right edge to the leaving one.
    const bool left = dIn.x * dOut.y - dIn.y * dOut.x > 0;
    float sweep = AngleOf(nOut) - AngleOf(nIn);
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    const int segments = std::max(1, int(std::ceil(std::fabs(sweep) / kJoinStep)));
    if (left) AddFan(m, p.position, e.inRight, e.outRight, sweep, p.color, segments);
    else AddFan(m, p.position, e.inLeft, e.outLeft, sweep, p.color, segments);
    return e;
}

void AddSegment(MeshData& m, const Edges& a, Color ca, const Edges& b, Color cb) {
    const int i0 = AddVertex(m, a.outLeft, ca);
    const int i1 = AddVertex(m, a.outRight, ca);
    const int i2 = AddVertex(m, b.inRight, cb);
    const int i3 = AddVertex(m, b.inLeft, cb);
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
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
    std::vector<Edges> edges;
    edges.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) edges.push_back(EdgesAt(out, pts, i));
    for (size_t i = 0; i + 1 < pts.size(); ++i) AddSegment(out, edges[i], pts[i].color, edges[i + 1], pts[i + 1].color);
    if (capSegments <= 0) return;
    // Counter-clockwise from the left edge round the back of the start, and from the right edge round the end.
    const PolylinePoint &first = pts.front(), &last = pts.back();
    AddFan(out, first.position, edges.front().outLeft, edges.front().outRight, kPi, first.color, capSegments);
    AddFan(out, last.position, edges.back().inRight, edges.back().inLeft, kPi, last.color, capSegments);
}

}  // namespace engine
