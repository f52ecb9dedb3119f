/*
 * Replaces a sprite's mesh with a cover of one colour that has a round hole at its centre. Apply
 * reads the colour and bounds before clearing the mesh, gets the hole's radius through HoleShare,
 * and then adds a full quad, a band from AddBand, or nothing once the hole reaches the corners.
 */
#include "engine/render/MaskShader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr int kHoleSegments = 96;

// Rays from the centre: even steps round the circle plus the four corners, so
// the covered band follows the rectangle's edges exactly.
std::vector<float> RayAngles(float hx, float hy) {
    std::vector<float> angles;
    for (int i = 0; i < kHoleSegments; ++i) angles.push_back(2 * kPi * float(i) / kHoleSegments);
    const float corner = std::atan2(hy, hx);
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) angles.push_back(a);
    std::sort(angles.begin(), angles.end());
    return angles;
}

// The band between the hole and the rectangle's edge.
void AddBand(MeshData& m, Vector2 c, float hx, float hy, float hole, Color color) {
    const std::vector<float> angles = RayAngles(hx, hy);
    for (float a : angles) {
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The distance to the nearer of the side and the top or bottom along this ray. A direction
        // almost parallel to an edge gets a huge distance in place of a division by nearly zero.
        const float toEdge = std::min(std::fabs(dir.x) > 1e-6f ? hx / std::fabs(dir.x) : 1e30f,
                                      std::fabs(dir.y) > 1e-6f ? hy / std::fabs(dir.y) : 1e30f);
        // Where the circle passes the edge, both vertices coincide and the band has no width. With
        // hx 2, hy 1 and hole 1.5, the ray to the right spans 1.5 to 2, the ray upwards 1 to 1.
        m.vertices.push_back({c + dir * std::min(hole, toEdge), color, {}});
        m.vertices.push_back({c + dir * toEdge, color, {}});
    }
    const int n = int(angles.size());
    for (int i = 0; i < n; ++i) {
        // Ray i owns vertices 2i (inner) and 2i + 1 (outer); the modulo joins the last ray to the
        // first.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}
}  // namespace

float MaskShader::HoleShare(float radiusProperty) {
    // A property of 0.42 gives 0.1 / 0.2, half the half-diagonal. The result is not capped at 1:
    // an unset property reads as 0 and gives 2.6, for which Apply draws nothing.
    return std::max(0.0f, (kClosedRadius - radiusProperty) / (kClosedRadius - kOpenRadius));
}

void MaskShader::Apply(const Material& material, DrawItem& item) const {
    if (item.mesh.vertices.empty()) return;
    const Color color = item.mesh.vertices.front().color * material.color;
    const Rect r = item.mesh.Bounds();
    const Vector2 c = r.center();
    const float hx = r.width / 2, hy = r.height / 2;
    const float hole = HoleShare(material.GetFloat("_Radius")) * std::sqrt(hx * hx + hy * hy);
    item.mesh.Clear();
    item.texture = nullptr;
    item.grayTexture = false;
    if (hole <= 0) item.mesh.AddQuad(r, color);
    else if (hole < std::sqrt(hx * hx + hy * hy)) AddBand(item.mesh, c, hx, hy, hole, color);
}

}  // namespace engine
