#include "engine/render/MeshRasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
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

// One pixel's four bytes as they lie in memory, alpha last.
using Pixel = uint32_t;

// Where byte `i` of a pixel sits in its value.
constexpr int Shift(int i) { return std::endian::native == std::endian::little ? 8 * i : 24 - 8 * i; }
constexpr uint8_t ByteOf(Pixel p, int i) { return uint8_t(p >> Shift(i)); }
constexpr uint8_t AlphaOf(Pixel p) { return ByteOf(p, 3); }
constexpr Pixel Pack(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return b0 << Shift(0) | b1 << Shift(1) | b2 << Shift(2) | b3 << Shift(3);
}
Pixel Load(const uint8_t* at) {
    Pixel p;
    std::memcpy(&p, at, 4);
    return p;
}
void Store(uint8_t* at, Pixel p) { std::memcpy(at, &p, 4); }

struct Corner {
    int64_t x, y;
    Pixel color;  // as bytes, the way the screen receives vertex colours
};

Pixel Bytes(Color c, const RasterOptions& options) {
    auto b = [](float v) { return uint32_t(std::round(Mathf::Clamp01(v) * 255.0f)); };
    const uint32_t red = b(c.r), green = b(c.g), blue = b(c.b), alpha = b(c.a * options.opacity);
    return options.blueFirst ? Pack(blue, green, red, alpha) : Pack(red, green, blue, alpha);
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
};

// Where one edge bounds the columns inside, row after row, stepped without dividing.
class EdgeWalk {
public:
    EdgeWalk(const Edge& e, int64_t firstRowCentre)
        : edge_(e), atRow_(e.stepY * firstRowCentre + e.base), rowStep_(e.stepY * kSub) {
        if (e.stepX == 0) return;
        // Column px lies inside while stepX * (px * kSub + kSub / 2) + atRow >= least.
        divisor_ = (e.stepX > 0 ? e.stepX : -e.stepX) * kSub;
        const int64_t atFirstCentre = atRow_ + e.stepX * (kSub / 2) - e.least;
        quotient_ = FloorDiv(atFirstCentre, divisor_);
        remainder_ = atFirstCentre - quotient_ * divisor_;
        quotientStep_ = FloorDiv(rowStep_, divisor_);
        remainderStep_ = rowStep_ - quotientStep_ * divisor_;
    }
    // The edge's value at x = 0 on the row's centre line.
    int64_t atRow() const { return atRow_; }
    // Narrows [first, last] to the columns whose centres lie inside; false when none do.
    bool Clip(int64_t& first, int64_t& last) const {
        if (edge_.stepX > 0) first = std::max(first, -quotient_);
        else if (edge_.stepX < 0) last = std::min(last, quotient_);
        else if (atRow_ < edge_.least) return false;
        return first <= last;
    }
    void NextRow() {
        atRow_ += rowStep_;
        quotient_ += quotientStep_;
        remainder_ += remainderStep_;
        if (remainder_ >= divisor_) remainder_ -= divisor_, ++quotient_;
    }

private:
    const Edge& edge_;
    int64_t atRow_, rowStep_;
    // (value at the first column's centre - least) / divisor, rounded down, and what is left.
    int64_t divisor_ = 1, quotient_ = 0, remainder_ = 0, quotientStep_ = 0, remainderStep_ = 0;
};

struct Triangle {
    std::array<Edge, 3> edges;    // each the weight of the corner opposite it
    std::array<Pixel, 3> colors;  // of those corners
    float area;
    int top, bottom;              // the rows it may touch
    bool flat;
};

Pixel Blend(Pixel under, Pixel over) {
    const uint8_t overAlpha = AlphaOf(over), underAlpha = AlphaOf(under);
    if (overAlpha == 0) return under;
    if (overAlpha == 255 || underAlpha == 0) return over;
    const float sa = float(overAlpha) / 255.0f;
    const float keep = float(underAlpha) / 255.0f * (1 - sa);
    const float outA = sa + keep;
    auto channel = [&](int i) {
        return uint8_t((float(ByteOf(over, i)) * sa + float(ByteOf(under, i)) * keep) / outA + 0.5f);
    };
    return Pack(channel(0), channel(1), channel(2), uint8_t(outA * 255.0f + 0.5f));
}

// Blends pixel after pixel, reusing the last result while what lies under and
// over stays the same, as it does across most of a layer.
class RunBlender {
public:
    Pixel Over(Pixel under, Pixel over) {
        const uint8_t overAlpha = AlphaOf(over);
        if (overAlpha == 255) return over;
        if (overAlpha == 0) return under;
        if (AlphaOf(under) == 0) return over;
        if (under != under_ || over != over_) under_ = under, over_ = over, result_ = Blend(under, over);
        return result_;
    }
    void Over(uint8_t* at, Pixel over) { Store(at, AlphaOf(over) == 255 ? over : Over(Load(at), over)); }

private:
    Pixel under_ = 0, over_ = 0, result_ = 0;  // nothing over nothing
};

// Four pixels of a run at once, one in each lane, each worked out exactly as it would be alone.
typedef float FloatLanes __attribute__((vector_size(16)));
typedef int32_t IntLanes __attribute__((vector_size(16)));
typedef uint32_t PixelLanes __attribute__((vector_size(16)));
constexpr int kLanes = 4;

void FlatRun(uint8_t* row, int64_t first, int64_t last, Pixel color) {
    if (AlphaOf(color) == 255) {
        int64_t px = first;
        const PixelLanes lanes = PixelLanes{} + color;
        for (; px + kLanes - 1 <= last; px += kLanes) std::memcpy(row + px * 4, &lanes, sizeof lanes);
        for (; px <= last; ++px) Store(row + px * 4, color);
        return;
    }
    RunBlender blender;
    for (int64_t px = first; px <= last; ++px) blender.Over(row + px * 4, color);
}

// A gradient's corner colours, channel by channel, and the weights that mix them.
struct Mix {
    std::array<std::array<float, 4>, 3> channels;
    std::array<std::array<FloatLanes, 4>, 3> channelLanes;  // the same in every lane
    float area;

    explicit Mix(const Triangle& t) : area(t.area) {
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < 4; ++i) {
                channels[k][i] = float(ByteOf(t.colors[k], int(i)));
                channelLanes[k][i] = FloatLanes{} + channels[k][i];
            }
    }
    // Inside, every weight is at least 0, so truncating rounds down.
    Pixel One(int64_t w0, int64_t w1, int64_t w2) const {
        const float l0 = float(w0) / area, l1 = float(w1) / area, l2 = float(w2) / area;
        auto channel = [&](size_t i) {
            return uint32_t(int(channels[0][i] * l0 + channels[1][i] * l1 + channels[2][i] * l2 + 0.5f));
        };
        return Pack(channel(0), channel(1), channel(2), channel(3));
    }
    PixelLanes Four(IntLanes w0, IntLanes w1, IntLanes w2) const {
        const FloatLanes l0 = __builtin_convertvector(w0, FloatLanes) / area;
        const FloatLanes l1 = __builtin_convertvector(w1, FloatLanes) / area;
        const FloatLanes l2 = __builtin_convertvector(w2, FloatLanes) / area;
        const auto& c = channelLanes;
        auto channel = [&](size_t i) {
            const FloatLanes v = c[0][i] * l0 + c[1][i] * l1 + c[2][i] * l2 + 0.5f;
            return PixelLanes(__builtin_convertvector(v, IntLanes)) << Shift(int(i));
        };
        return channel(0) | channel(1) | channel(2) | channel(3);
    }
};

bool FitsLanes(int64_t v) { return v >= 0 && v <= std::numeric_limits<int32_t>::max(); }

// Lays `n` (at most four) mixed pixels over the row at `at`; lanes past `n` repeat the last pixel.
void Put(uint8_t* at, const PixelLanes& mixed, int64_t n, RunBlender& blender) {
    const PixelLanes halves = mixed & __builtin_shufflevector(mixed, mixed, 2, 3, 0, 1);
    if (AlphaOf(halves[0] & halves[1]) != 255) {
        for (int64_t j = 0; j < n; ++j) blender.Over(at + j * 4, mixed[j]);
    } else if (n == kLanes) {
        std::memcpy(at, &mixed, sizeof mixed);
    } else {
        for (int64_t j = 0; j < n; ++j) Store(at + j * 4, mixed[j]);
    }
}

// `weights` are the edges' values at the centre of column `first`.
void GradientRun(uint8_t* row, int64_t first, int64_t last, const Triangle& t, const Mix& mix,
                 std::array<int64_t, 3> weights) {
    const std::array<int64_t, 3> step{t.edges[0].stepX * kSub, t.edges[1].stepX * kSub, t.edges[2].stepX * kSub};
    const int64_t count = last - first + 1;
    RunBlender blender;
    // Inside, weights change evenly between their values at the run's ends.
    bool fits = true;
    for (size_t k = 0; k < 3; ++k)
        fits = fits && FitsLanes(weights[k]) && FitsLanes(weights[k] + step[k] * (count - 1));
    if (!fits) {
        for (int64_t px = first; px <= last; ++px) {
            blender.Over(row + px * 4, mix.One(weights[0], weights[1], weights[2]));
            for (size_t k = 0; k < 3; ++k) weights[k] += step[k];
        }
        return;
    }
    // The weights of the four pixels from `offset` on; past the run's end, those of its last pixel.
    auto lanesAt = [&](int64_t offset) {
        std::array<IntLanes, 3> lanes;
        for (size_t k = 0; k < 3; ++k)
            for (int j = 0; j < kLanes; ++j)
                lanes[k][j] = int32_t(weights[k] + step[k] * std::min(offset + j, count - 1));
        return lanes;
    };
    std::array<IntLanes, 3> lanes = lanesAt(0), laneStep{};
    // Taken only between two blocks inside the run, whose weights both fit.
    if (count >= 2 * kLanes)
        for (size_t k = 0; k < 3; ++k) laneStep[k] = IntLanes{} + int32_t(step[k] * kLanes);
    for (int64_t offset = 0; offset < count; offset += kLanes) {
        const int64_t n = std::min<int64_t>(kLanes, count - offset);
        Put(row + (first + offset) * 4, mix.Four(lanes[0], lanes[1], lanes[2]), n, blender);
        const int64_t next = offset + kLanes;
        if (next + kLanes <= count) {
            for (size_t k = 0; k < 3; ++k) lanes[k] += laneStep[k];
        } else if (next < count) {
            lanes = lanesAt(next);
        }
    }
}

// Fills the rows of `t` within [from, to).
void FillRows(const Triangle& t, int from, int to, int width, uint8_t* rgba) {
    const int top = std::max(t.top, from), bottom = std::min(t.bottom, to - 1);
    if (top > bottom) return;
    const int64_t firstCentre = int64_t(top) * kSub + kSub / 2;
    std::array<EdgeWalk, 3> walks{EdgeWalk(t.edges[0], firstCentre), EdgeWalk(t.edges[1], firstCentre),
                                  EdgeWalk(t.edges[2], firstCentre)};
    const std::optional<Mix> mix = t.flat ? std::nullopt : std::optional<Mix>(t);
    for (int py = top; py <= bottom; ++py) {
        int64_t first = 0, last = width - 1;
        bool inside = true;
        for (size_t k = 0; k < 3 && inside; ++k) inside = walks[k].Clip(first, last);
        if (inside) {
            uint8_t* row = rgba + size_t(py) * size_t(width) * 4;
            if (t.flat) {
                FlatRun(row, first, last, t.colors[0]);
            } else {
                const int64_t centre = first * kSub + kSub / 2;
                std::array<int64_t, 3> weights;
                for (size_t k = 0; k < 3; ++k) weights[k] = t.edges[k].stepX * centre + walks[k].atRow();
                GradientRun(row, first, last, t, *mix, weights);
            }
        }
        for (EdgeWalk& w : walks) w.NextRow();
    }
}

// Nothing for a triangle that leaves every pixel as it is.
std::optional<Triangle> Prepare(Corner a, Corner b, Corner c, int height) {
    int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || (AlphaOf(a.color) == 0 && AlphaOf(b.color) == 0 && AlphaOf(c.color) == 0)) return {};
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
        if (auto t = Prepare(corners[size_t(i0)], corners[size_t(i1)], corners[size_t(i2)], height))
            triangles.push_back(*t);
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
