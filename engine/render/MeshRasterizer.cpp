#include "engine/render/MeshRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/WorkerPool.h"

namespace engine {

namespace {
// Vertices are placed on a grid of a sixteenth of a pixel, so that edge tests are exact.
constexpr int64_t kSub = 16;
// A band of rows shorter than this costs more in setting up its triangles than it fills.
constexpr int kFewestBandRows = 8;
// Bands per thread, so that a thread done with a light band takes another.
constexpr int kBandsPerThread = 4;

// One pixel's bytes, in the picture's order.
using Pixel = std::array<uint8_t, 4>;

struct Corner {
    int64_t x, y;
    Pixel color;  // as bytes, the way the screen receives vertex colours
};

Pixel Bytes(Color c, const RasterOptions& options) {
    auto b = [](float v) { return uint8_t(std::round(Mathf::Clamp01(v) * 255.0f)); };
    const uint8_t red = b(c.r), green = b(c.g), blue = b(c.b), alpha = b(c.a * options.opacity);
    return options.blueFirst ? Pixel{blue, green, red, alpha} : Pixel{red, green, blue, alpha};
}

// n / d rounded down, for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// One edge a -> b: its value grows towards the inside of a counter-clockwise triangle.
struct Edge {
    int64_t stepX, stepY, base;  // value(x, y) = stepX * x + stepY * y + base, both in grid units
    int64_t least;               // the least value inside: 0 where the edge's own points count, else 1

    Edge(const Corner& a, const Corner& b) {
        stepX = a.y - b.y;
        stepY = b.x - a.x;
        base = -(stepX * a.x + stepY * a.y);
        least = (stepX > 0 || (stepX == 0 && stepY > 0)) ? 0 : 1;
    }
    // Narrows [first, last] to the columns whose centres lie inside, on the
    // row where the value at x = 0 is `atRow`; false when none do.
    bool Clip(int64_t atRow, int64_t& first, int64_t& last) const {
        // Column px has its centre at x = px * kSub + kSub / 2.
        const int64_t atFirstCentre = atRow + stepX * (kSub / 2) - least;
        if (stepX > 0) first = std::max(first, -FloorDiv(atFirstCentre, stepX * kSub));
        else if (stepX < 0) last = std::min(last, FloorDiv(atFirstCentre, -stepX * kSub));
        else if (atRow < least) return false;
        return first <= last;
    }
};

struct Triangle {
    std::array<Edge, 3> edges;    // each the weight of the corner opposite it
    std::array<Pixel, 3> colors;  // of those corners
    float area;
    int top, bottom;              // the rows it may touch
    bool flat;
};

void Store(uint8_t* dst, const Pixel& src) { std::memcpy(dst, src.data(), 4); }

void Blend(uint8_t* dst, const Pixel& src) {
    if (src[3] == 0) return;
    if (src[3] == 255 || dst[3] == 0) return Store(dst, src);
    const float sa = float(src[3]) / 255.0f;
    const float keep = float(dst[3]) / 255.0f * (1 - sa);
    const float outA = sa + keep;
    for (int i = 0; i < 3; ++i) dst[i] = uint8_t((float(src[i]) * sa + float(dst[i]) * keep) / outA + 0.5f);
    dst[3] = uint8_t(outA * 255.0f + 0.5f);
}

// Blends pixel after pixel, reusing the last result while what lies under and
// over stays the same, as it does across most of a layer.
class RunBlender {
public:
    void Over(uint8_t* dst, const Pixel& src) {
        if (dst[3] == 0) return Store(dst, src);
        Pixel under;
        std::memcpy(under.data(), dst, 4);
        if (!known_ || under != under_ || src != over_) {
            Blend(dst, src);
            std::memcpy(result_.data(), dst, 4);
            under_ = under, over_ = src, known_ = true;
            return;
        }
        Store(dst, result_);
    }

private:
    bool known_ = false;
    Pixel under_{}, over_{}, result_{};
};

void FlatRun(uint8_t* row, int64_t first, int64_t last, const Pixel& color) {
    if (color[3] == 255) {
        uint32_t packed;
        std::memcpy(&packed, color.data(), 4);
        for (int64_t px = first; px <= last; ++px) std::memcpy(row + px * 4, &packed, 4);
        return;
    }
    RunBlender blender;
    for (int64_t px = first; px <= last; ++px) blender.Over(row + px * 4, color);
}

// `weights` are the edges' values at the centre of column `first`.
void GradientRun(uint8_t* row, int64_t first, int64_t last, const Triangle& t, std::array<int64_t, 3> weights) {
    std::array<std::array<float, 4>, 3> c;
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < 4; ++i) c[k][i] = float(t.colors[k][i]);
    const std::array<int64_t, 3> step{t.edges[0].stepX * kSub, t.edges[1].stepX * kSub, t.edges[2].stepX * kSub};
    RunBlender blender;
    for (int64_t px = first; px <= last; ++px) {
        const float l0 = float(weights[0]) / t.area, l1 = float(weights[1]) / t.area, l2 = float(weights[2]) / t.area;
        Pixel mixed;
        // Inside, every weight is at least 0, so truncating rounds down.
        for (size_t i = 0; i < 4; ++i) mixed[i] = uint8_t(int(c[0][i] * l0 + c[1][i] * l1 + c[2][i] * l2 + 0.5f));
        if (mixed[3] != 0) blender.Over(row + px * 4, mixed);
        for (size_t k = 0; k < 3; ++k) weights[k] += step[k];
    }
}

// Fills the rows of `t` within [from, to).
void FillRows(const Triangle& t, int from, int to, int width, uint8_t* rgba) {
    const int top = std::max(t.top, from), bottom = std::min(t.bottom, to - 1);
    if (top > bottom) return;
    const int64_t firstCentre = int64_t(top) * kSub + kSub / 2;
    std::array<int64_t, 3> atRow, rowStep;
    for (size_t k = 0; k < 3; ++k) {
        atRow[k] = t.edges[k].stepY * firstCentre + t.edges[k].base;
        rowStep[k] = t.edges[k].stepY * kSub;
    }
    for (int py = top; py <= bottom; ++py) {
        int64_t first = 0, last = width - 1;
        bool inside = true;
        for (size_t k = 0; k < 3 && inside; ++k) inside = t.edges[k].Clip(atRow[k], first, last);
        if (inside) {
            uint8_t* row = rgba + size_t(py) * size_t(width) * 4;
            if (t.flat) {
                FlatRun(row, first, last, t.colors[0]);
            } else {
                const int64_t centre = first * kSub + kSub / 2;
                GradientRun(row, first, last, t,
                            {t.edges[0].stepX * centre + atRow[0], t.edges[1].stepX * centre + atRow[1],
                             t.edges[2].stepX * centre + atRow[2]});
            }
        }
        for (size_t k = 0; k < 3; ++k) atRow[k] += rowStep[k];
    }
}

// Nothing for a triangle that leaves every pixel as it is.
std::optional<Triangle> Prepare(Corner a, Corner b, Corner c, int height) {
    int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || (a.color[3] == 0 && b.color[3] == 0 && c.color[3] == 0)) return {};
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const int top = int(std::max<int64_t>(0, std::min({a.y, b.y, c.y}) / kSub - 1));
    const int bottom = int(std::min<int64_t>(height - 1, std::max({a.y, b.y, c.y}) / kSub + 1));
    if (top > bottom) return {};
    return Triangle{{Edge(b, c), Edge(c, a), Edge(a, b)},
                    {a.color, b.color, c.color},
                    float(area),
                    top,
                    bottom,
                    a.color == b.color && a.color == c.color};
}

std::vector<Triangle> Triangles(const MeshData& mesh, const CameraView::Affine& toPixels, int height,
                                const RasterOptions& options) {
    std::vector<Corner> corners;
    corners.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = toPixels.Apply(v.position);
        auto grid = [&](float c) {
            return options.wholePixelCorners ? int64_t(std::floor(c)) * kSub : std::llround(double(c) * kSub);
        };
        corners.push_back({grid(p.x), grid(p.y), Bytes(v.color, options)});
    }
    std::vector<Triangle> triangles;
    triangles.reserve(mesh.indices.size() / 3);
    const size_t count = corners.size();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= count || size_t(i1) >= count || size_t(i2) >= count) continue;
        if (auto t = Prepare(corners[size_t(i0)], corners[size_t(i1)], corners[size_t(i2)], height)) triangles.push_back(*t);
    }
    return triangles;
}
}  // namespace

void RasterizeMesh(const MeshData& mesh, const CameraView::Affine& toPixels, int width, int height,
                   std::vector<uint8_t>& rgba, const RasterOptions& options) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    const std::vector<Triangle> triangles = Triangles(mesh, toPixels, height, options);
    // Every band lays every triangle in turn over its own rows, so the picture
    // is the same however the rows are shared out.
    auto fillBand = [&](int from, int to) {
        const size_t rowBytes = size_t(width) * 4;
        if (options.clear) std::memset(rgba.data() + size_t(from) * rowBytes, 0, size_t(to - from) * rowBytes);
        for (const Triangle& t : triangles) FillRows(t, from, to, width, rgba.data());
    };
    if (size_t(width) * size_t(height) < options.sharedFromPixels) return fillBand(0, height);
    WorkerPool& pool = WorkerPool::Shared();
    const int bands = std::clamp(height / kFewestBandRows, 1, pool.threads() * kBandsPerThread);
    pool.ParallelFor(bands, [&](int band) { fillBand(height * band / bands, height * (band + 1) / bands); });
}

}  // namespace engine
