#include "engine/render/MeshRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// Vertices are placed on a grid of a sixteenth of a pixel, so that edge tests are exact.
constexpr int64_t kSub = 16;

struct Corner {
    int64_t x, y;
    std::array<float, 4> rgba;  // as bytes, the way the screen receives vertex colours
};

std::array<float, 4> Bytes(Color c) {
    auto b = [](float v) { return std::round(Mathf::Clamp01(v) * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// One edge a -> b: its value grows towards the inside of a counter-clockwise triangle.
struct Edge {
    int64_t stepX, stepY, base;  // value(px, py) = stepX * px + stepY * py + base, both in grid units
    int64_t bias;                // 0 where a value of 0 counts as inside, -1 where it does not

    Edge(const Corner& a, const Corner& b) {
        stepX = a.y - b.y;
        stepY = b.x - a.x;
        base = -(stepX * a.x + stepY * a.y);
        bias = (stepX > 0 || (stepX == 0 && stepY > 0)) ? 0 : -1;
    }
    int64_t At(int64_t x, int64_t y) const { return stepX * x + stepY * y + base; }
    bool Inside(int64_t value) const { return value + bias >= 0; }
};

void Blend(uint8_t* dst, const std::array<float, 4>& src) {
    if (src[3] <= 0) return;
    if (src[3] >= 255 || dst[3] == 0) {
        for (int i = 0; i < 4; ++i) dst[i] = uint8_t(src[i] + 0.5f);
        return;
    }
    const float sa = src[3] / 255.0f;
    const float keep = dst[3] / 255.0f * (1 - sa);
    const float outA = sa + keep;
    for (int i = 0; i < 3; ++i) dst[i] = uint8_t((src[i] * sa + dst[i] * keep) / outA + 0.5f);
    dst[3] = uint8_t(outA * 255.0f + 0.5f);
}

// The columns of row `py` whose centres may lie inside all three edges (one more each side).
bool RowSpan(const std::array<Edge, 3>& edges, int64_t cy, int width, int& first, int& last) {
    double lo = 0, hi = width - 1;
    for (const Edge& e : edges) {
        const double rest = double(e.stepY * cy + e.base);
        if (e.stepX == 0) {
            if (!e.Inside(int64_t(rest))) return false;
            continue;
        }
        // Centre of column px is px * kSub + kSub / 2.
        const double px = (-rest / double(e.stepX) - kSub / 2.0) / kSub;
        if (e.stepX > 0) lo = std::max(lo, std::floor(px) - 1);
        else hi = std::min(hi, std::ceil(px) + 1);
    }
    first = int(std::max(lo, 0.0));
    last = int(std::min(hi, double(width - 1)));
    return first <= last;
}

void FillTriangle(Corner a, Corner b, Corner c, int width, int height, std::vector<uint8_t>& rgba) {
    int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    // Each corner's weight is the edge opposite it.
    const std::array<Edge, 3> edges{Edge(b, c), Edge(c, a), Edge(a, b)};
    const bool flat = a.rgba == b.rgba && a.rgba == c.rgba;
    const int top = int(std::max<int64_t>(0, std::min({a.y, b.y, c.y}) / kSub - 1));
    const int bottom = int(std::min<int64_t>(height - 1, std::max({a.y, b.y, c.y}) / kSub + 1));
    for (int py = top; py <= bottom; ++py) {
        const int64_t cy = py * kSub + kSub / 2;
        int first = 0, last = 0;
        if (!RowSpan(edges, cy, width, first, last)) continue;
        uint8_t* row = rgba.data() + size_t(py) * size_t(width) * 4;
        for (int px = first; px <= last; ++px) {
            const int64_t cx = px * kSub + kSub / 2;
            const int64_t w0 = edges[0].At(cx, cy), w1 = edges[1].At(cx, cy), w2 = edges[2].At(cx, cy);
            if (!edges[0].Inside(w0) || !edges[1].Inside(w1) || !edges[2].Inside(w2)) continue;
            if (flat) {
                Blend(row + size_t(px) * 4, a.rgba);
                continue;
            }
            const float l0 = float(w0) / float(area), l1 = float(w1) / float(area), l2 = float(w2) / float(area);
            std::array<float, 4> mixed;
            for (int i = 0; i < 4; ++i) mixed[i] = std::floor(a.rgba[i] * l0 + b.rgba[i] * l1 + c.rgba[i] * l2 + 0.5f);
            Blend(row + size_t(px) * 4, mixed);
        }
    }
}
}  // namespace

void RasterizeMesh(const MeshData& mesh, const CameraView::Affine& toPixels, int width, int height,
                   std::vector<uint8_t>& rgba, bool wholePixelCorners) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    std::vector<Corner> corners;
    corners.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = toPixels.Apply(v.position);
        auto grid = [&](float c) {
            return wholePixelCorners ? int64_t(std::floor(c)) * kSub : std::llround(double(c) * kSub);
        };
        corners.push_back({grid(p.x), grid(p.y), Bytes(v.color)});
    }
    const size_t count = corners.size();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= count || size_t(i1) >= count || size_t(i2) >= count) continue;
        FillTriangle(corners[size_t(i0)], corners[size_t(i1)], corners[size_t(i2)], width, height, rgba);
    }
}

}  // namespace engine
