/*
 * Tests points and rays against an outline by walking its edges, with the last corner joined back
 * to the first. A ray test asks first whether its origin is inside, then keeps the nearest edge
 * crossing.
 */
#include "engine/physics/Polygon2D.h"

#include <cmath>

namespace engine::polygon2d {

namespace {

constexpr float kEdgeTolerance = 1e-5f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a, ap = p - a;
    const float len = ab.magnitude();
    if (len < kEdgeTolerance) return ap.magnitude() <= kEdgeTolerance;
    // Cross over length is p's distance from the edge's line. The slack on t below is a fraction
    // of the edge, not a length.
    if (std::fabs(Cross(ab, ap)) / len > kEdgeTolerance) return false;
    const float t = Vector2::Dot(ap, ab) / (len * len);
    return t >= -kEdgeTolerance && t <= 1 + kEdgeTolerance;
}

// Ray parameter at which the ray crosses segment ab, or a negative value.
float CrossingDistance(Vector2 origin, Vector2 dir, Vector2 a, Vector2 b) {
    const Vector2 edge = b - a;
    const float denom = Cross(dir, edge);
    if (std::fabs(denom) < 1e-12f) return -1;  // parallel: the neighbouring edges are crossed instead
    const Vector2 toA = a - origin;
    const float t = Cross(toA, edge) / denom;
    // u runs from 0 at a to 1 at b; t is negative for a crossing behind the origin.
    const float u = Cross(toA, dir) / denom;
    if (u < 0 || u > 1) return -1;
    return t;
}

}  // namespace

bool Contains(const std::vector<Vector2>& outline, Vector2 p) {
    const size_t n = outline.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        if (OnSegment(a, b, p)) return true;
        // The first comparison skips level edges, so the division never sees zero, and counts a
        // corner at p's height on one side only. In the square (0, 0) to (2, 2), point (1, 1) has
        // one edge to its right: one flip, so inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool Raycast(const std::vector<Vector2>& outline, Vector2 origin, Vector2 direction, float maxDistance,
             float& distance) {
    if (outline.size() < 3) return false;
    if (Contains(outline, origin)) {
        distance = 0;
        return true;
    }
    float best = -1;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const float t = CrossingDistance(origin, direction, outline[j], outline[i]);
        if (t >= 0 && t <= maxDistance && (best < 0 || t < best)) best = t;
    }
    if (best < 0) return false;
    distance = best;
    return true;
}

}  // namespace engine::polygon2d
