// Triangles filled on the CPU: seams inside a shape are covered once, and a
// picture laid over the screen shows what its triangles drawn one by one would.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/MeshRasterizer.h"

namespace engine {
namespace {

// Pictures in the small tests are 16 by 16 pixels, four bytes each, stored row by row.
constexpr int kSide = 16;

std::vector<uint8_t> Clear() { return std::vector<uint8_t>(size_t(kSide) * kSide * 4, 0); }

MeshData Square(Rect r, Color c) {
    MeshData m;
    m.AddQuad(r, c);
    return m;
}

// Points into the caller's buffer, so the buffer must outlive the pointer; x and y are not checked
// against kSide.
const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int x, int y) { return &rgba[(size_t(y) * kSide + x) * 4]; }

// The screen's blend of one colour over another, in bytes.
uint8_t Over(float src, float srcAlpha, float dst) { return uint8_t(src * srcAlpha + dst * (1 - srcAlpha) + 0.5f); }

// Half alpha is 127.5, stored as 128. A pixel on the diagonal blended by both triangles would
// reach 192, and one missed by both would leave the count short, so the two checks together catch
// overlaps and gaps.
TEST(MeshRasterizer, TheDiagonalOfASquareIsCoveredOnceAtAnyPlacement) {
    const CameraView::Affine identity{1, 0, 0, 0, 1, 0};
    for (const Rect r : {Rect{2, 2, 10, 10}, Rect{2.3f, 1.7f, 9.4f, 11.1f}, Rect{0.5f, 0.5f, 15, 15}}) {
        auto rgba = Clear();
        RasterizeMesh(Square(r, {1, 0, 0, 0.5f}), identity, kSide, kSide, rgba);
        int covered = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const uint8_t alpha = Pixel(rgba, x, y)[3];
                if (alpha == 0) continue;
                ++covered;
                EXPECT_EQ(alpha, 128) << "pixel " << x << "," << y << " of " << r.x << "," << r.y;
            }
        // Pixel centres inside the rectangle.
        auto centres = [](float from, float length) {
            int n = 0;
            // The near edge counts and the far one does not. From 2.3 over 9.4 the centres 2.5 to
            // 11.5 give 10 columns; from 0.5 over 15 the centre at 0.5 is in and 15.5 is out,
            // giving 15.
            for (int i = 0; i < kSide; ++i) n += (i + 0.5f >= from && i + 0.5f < from + length) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(covered, centres(r.x, r.width) * centres(r.y, r.height));
    }
}

TEST(MeshRasterizer, LayersLaidOverTheScreenShowWhatDrawingThemInTurnWould) {
    MeshData mesh = Square({0, 0, kSide, kSide}, {1, 0, 0, 0.5f});
    // Triangles are filled in index order, so the appended blue square lies over the red one.
    mesh.Append(Square({0, 0, kSide, kSide}, {0, 0, 1, 0.6f}));
    auto rgba = Clear();
    RasterizeMesh(mesh, {1, 0, 0, 0, 1, 0}, kSide, kSide, rgba);
    const uint8_t* p = Pixel(rgba, 5, 5);
    const float a = p[3] / 255.0f;
    const float screen = 255;  // white
    // Red at half, then blue at 0.6, over white:
    const uint8_t r1 = Over(255, 0.5f, screen), g1 = Over(0, 0.5f, screen), b1 = Over(0, 0.5f, screen);
    EXPECT_NEAR(Over(p[0], a, screen), Over(0, 0.6f, r1), 1);
    EXPECT_NEAR(Over(p[1], a, screen), Over(0, 0.6f, g1), 1);
    EXPECT_NEAR(Over(p[2], a, screen), Over(255, 0.6f, b1), 1);
}

TEST(MeshRasterizer, WholePixelCornersPlaceVerticesAsTheSoftwareRendererDoes) {
    auto exact = Clear(), whole = Clear();
    const MeshData m = Square({2.6f, 2.6f, 4, 4}, Color::white());
    RasterizeMesh(m, {1, 0, 0, 0, 1, 0}, kSide, kSide, exact);
    RasterizeMesh(m, {1, 0, 0, 0, 1, 0}, kSide, kSide, whole, {.wholePixelCorners = true});
    // Centres 3.5 .. 6.5 fall inside 2.6 .. 6.6; with corners at 2 .. 6 the row of 2.5 does and 6.5 does not.
    EXPECT_EQ(Pixel(exact, 2, 4)[3], 0);
    // Row 4 has its centre at 4.5, inside the square under both rules, so these four checks depend
    // on the column alone.
    EXPECT_EQ(Pixel(exact, 6, 4)[3], 255);
    EXPECT_EQ(Pixel(whole, 2, 4)[3], 255);
    EXPECT_EQ(Pixel(whole, 6, 4)[3], 0);
}

// The fill as it was first written, with every edge tested at every pixel
// near the triangle: the faster fill must give exactly its bytes.
namespace reference {
// Corners are snapped to sixteenths of a pixel and held as integers, so the edge tests are exact.
// A pixel's centre lies 8 steps past its start.
constexpr int64_t kSub = 16;

// Position in sixteenths of a pixel; colour as whole byte values from 0 to 255, kept as floats for
// mixing.
struct Corner {
    int64_t x, y;
    std::array<float, 4> rgba;
};

// Out-of-range channels are clamped before rounding; halves round up, so 0.5 becomes 128.
std::array<float, 4> Bytes(Color c) {
    auto b = [](float v) { return std::round(Mathf::Clamp01(v) * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A line through two corners as a function that is 0 on the line and positive on the inner side,
// given the corner order FillTriangle sets up.
struct Edge {
    int64_t stepX, stepY, base;
    int64_t bias;

    Edge(const Corner& a, const Corner& b) {
        stepX = a.y - b.y;
        stepY = b.x - a.x;
        base = -(stepX * a.x + stepY * a.y);
        // Decides who owns a centre lying exactly on an edge. Two triangles sharing an edge run
        // along it in opposite directions, so both steps change sign and just one of them gets
        // bias 0. That one keeps the centre, so a seam is neither blended twice nor left open.
        bias = (stepX > 0 || (stepX == 0 && stepY > 0)) ? 0 : -1;
    }
    int64_t At(int64_t x, int64_t y) const { return stepX * x + stepY * y + base; }
    // Values are integers, so a bias of -1 turns "at least 0" into "greater than 0".
    bool Inside(int64_t value) const { return value + bias >= 0; }
};

void Blend(uint8_t* dst, const std::array<float, 4>& src) {
    if (src[3] <= 0) return;
    // With an opaque source or an empty destination the result is the source itself, so its bytes
    // are copied without going through the rounding below.
    if (src[3] >= 255 || dst[3] == 0) {
        for (int i = 0; i < 4; ++i) dst[i] = uint8_t(src[i] + 0.5f);
        return;
    }
    const float sa = src[3] / 255.0f;
    const float keep = dst[3] / 255.0f * (1 - sa);
    const float outA = sa + keep;
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the new
    // alpha. Blue at alpha 153 over red at alpha 128 gives red 64, blue 191 and alpha 204. The
    // division is sound because a source alpha of 0 has already returned.
    for (int i = 0; i < 3; ++i) dst[i] = uint8_t((src[i] * sa + dst[i] * keep) / outA + 0.5f);
    dst[3] = uint8_t(outA * 255.0f + 0.5f);
}

// The columns of row `py` whose centres may lie inside all three edges (one more each side).
bool RowSpan(const std::array<Edge, 3>& edges, int64_t cy, int width, int& first, int& last) {
    // Starts with the whole row; each slanting edge then moves one end inwards.
    double lo = 0, hi = width - 1;
    for (const Edge& e : edges) {
        const double rest = double(e.stepY * cy + e.base);
        // A horizontal edge has the same value along the whole row, so it either rules the row out
        // or leaves the span alone.
        if (e.stepX == 0) {
            if (!e.Inside(int64_t(rest))) return false;
            continue;
        }
        // Solves for the column whose centre lies on the edge. With stepX 32 and rest -1280 the
        // crossing is at 40 sixteenths, which is (40 - 8) / 16 = column 2.
        const double px = (-rest / double(e.stepX) - kSub / 2.0) / kSub;
        // A positive stepX means the inside is to the right, so the edge limits the start;
        // otherwise it limits the end. The extra column absorbs rounding, and FillTriangle still
        // tests each pixel exactly.
        if (e.stepX > 0) lo = std::max(lo, std::floor(px) - 1);
        else hi = std::min(hi, std::ceil(px) + 1);
    }
    first = int(std::max(lo, 0.0));
    last = int(std::min(hi, double(width - 1)));
    // A triangle wholly beside the picture leaves first past last, which reports an empty row.
    return first <= last;
}

void FillTriangle(Corner a, Corner b, Corner c, int width, int height, std::vector<uint8_t>& rgba) {
    // Twice the signed area, in squared sixteenths; the sign tells the winding.
    int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle collapsed to a line covers nothing, and its area would be a zero divisor in the
    // mixing below.
    if (area == 0) return;
    if (area < 0) {
        // Swapping two corners makes the area positive, so either winding fills and the inner side
        // of each edge is the positive one.
        std::swap(b, c);
        area = -area;
    }
    // Each edge lies opposite the corner it weighs: the value of edge b-c, divided by the area, is
    // the share of a.
    const std::array<Edge, 3> edges{Edge(b, c), Edge(c, a), Edge(a, b)};
    const bool flat = a.rgba == b.rgba && a.rgba == c.rgba;
    // One spare row on each side makes up for the division cutting towards zero; the clamps keep
    // the rows inside the picture.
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
            // The three edge values add up to the area, so the shares add up to 1.
            const float l0 = float(w0) / float(area), l1 = float(w1) / float(area), l2 = float(w2) / float(area);
            std::array<float, 4> mixed;
            // Mixed channels are rounded to whole bytes before blending. Blending the unrounded
            // values could change the last bit, and the comparison allows no difference.
            for (int i = 0; i < 4; ++i) mixed[i] = std::floor(a.rgba[i] * l0 + b.rgba[i] * l1 + c.rgba[i] * l2 + 0.5f);
            Blend(row + size_t(px) * 4, mixed);
        }
    }
}

void RasterizeMesh(const MeshData& mesh, const CameraView::Affine& toPixels, int width, int height,
                   std::vector<uint8_t>& rgba, bool wholePixelCorners) {
    std::vector<Corner> corners;
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = toPixels.Apply(v.position);
        auto grid = [&](float c) {
            // For 2.6 the first rule gives 2 * 16 = 32, the corner of the whole pixel; the second
            // gives 42, the nearest sixteenth.
            return wholePixelCorners ? int64_t(std::floor(c)) * kSub : std::llround(double(c) * kSub);
        };
        corners.push_back({grid(p.x), grid(p.y), Bytes(v.color)});
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
        // A triangle naming a vertex that does not exist is skipped and the rest are still drawn.
        // The loop bound likewise ignores one or two leftover indices.
        if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= corners.size() || size_t(i1) >= corners.size() ||
            size_t(i2) >= corners.size())
            continue;
        FillTriangle(corners[size_t(i0)], corners[size_t(i1)], corners[size_t(i2)], width, height, rgba);
    }
}
}  // namespace reference

// Meshes of the kinds shapes are made of, in picture pixels.
class Meshes {
public:
    // Each draw advances the generator, so a mesh depends on the seed and on what was drawn before
    // it.
    explicit Meshes(uint32_t seed) : random_(seed) {}

    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    Color AnyColor(bool translucent) {
        // Alpha is picked from a list instead of a range so that exactly 0 and exactly 1, which
        // Blend treats separately, turn up often.
        const float alpha = translucent ? std::array{0.0f, 0.1f, 0.5f, 0.73f, 0.99f, 1.0f}[random_() % 6] : 1.0f;
        return {Between(0, 1), Between(0, 1), Between(0, 1), alpha};
    }

    // Triangles anywhere over and past the picture's edges, in either winding.
    MeshData Scattered(int count, float w, float h, bool flat, bool translucent) {
        MeshData m;
        for (int i = 0; i < count; ++i) {
            const Color c = AnyColor(translucent);
            for (int k = 0; k < 3; ++k) {
                // For a width of 61, x runs from about -18 to 79, so triangles cross the borders
                // or miss the picture altogether.
                m.vertices.push_back({{Between(-0.3f * w, 1.3f * w), Between(-0.3f * h, 1.3f * h)},
                                      flat ? c : AnyColor(translucent), {}});
                m.indices.push_back(int(m.vertices.size()) - 1);
            }
        }
        return m;
    }

    // A fan round a centre, its rim another colour: what circles and gradients become.
    MeshData Fan(Vector2 centre, float radius, int segments, Color middle, Color rim) {
        MeshData m;
        m.vertices.push_back({centre, middle, {}});
        // The rim's first point is repeated at the end, so the last triangle can use i + 1 like
        // the others. 48 segments make 50 vertices and 48 triangles.
        for (int i = 0; i <= segments; ++i) {
            const float turn = 6.2831853f * float(i) / float(segments);
            m.vertices.push_back({{centre.x + radius * std::cos(turn), centre.y + radius * std::sin(turn)}, rim, {}});
        }
        for (int i = 1; i <= segments; ++i) m.indices.insert(m.indices.end(), {0, i, i + 1});
        return m;
    }

    // A grid of cells sharing their jittered corners, each cell two triangles of one colour.
    MeshData SharedEdges(int cells, float w, float h, bool translucent) {
        MeshData m;
        for (int y = 0; y <= cells; ++y)
            for (int x = 0; x <= cells; ++x)
                m.vertices.push_back({{w * (float(x) + Between(-0.4f, 0.4f)) / float(cells),
                                       h * (float(y) + Between(-0.4f, 0.4f)) / float(cells)},
                                      AnyColor(translucent), {}});
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x) {
                const int i = y * (cells + 1) + x;
                // Both triangles use the diagonal from i to i + cells + 2. With 7 cells, the first
                // cell is 0, 1, 9 and 0, 9, 8.
                m.indices.insert(m.indices.end(), {i, i + 1, i + cells + 2, i, i + cells + 2, i + cells + 1});
            }
        return m;
    }

    // Long triangles less than a pixel across, steep, shallow and slanting.
    MeshData Slivers(int count, float w, float h) {
        MeshData m;
        for (int i = 0; i < count; ++i) {
            const Vector2 a{Between(0, w), Between(0, h)}, b{Between(0, w), Between(0, h)};
            // The third corner stays within 0.6 of a pixel of the second on each axis, so a sliver
            // can pass between pixel centres and leave gaps along its length.
            const Vector2 c{b.x + Between(-0.6f, 0.6f), b.y + Between(-0.6f, 0.6f)};
            const Color color = AnyColor(true);
            const int base = int(m.vertices.size());
            for (Vector2 p : {a, b, c}) m.vertices.push_back({p, color, {}});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
        return m;
    }

private:
    std::mt19937 random_;
};

// Where the fill and the reference first differ, or "" when every byte is the same.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int width) {
    // Both buffers must have the same size. In a picture 61 wide, byte 250 is reported as pixel
    // 1,1 byte 2.
    for (size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i]) {
            const size_t pixel = i / 4;
            return "pixel " + std::to_string(pixel % size_t(width)) + "," + std::to_string(pixel / size_t(width)) +
                   " byte " + std::to_string(i % 4) + ": " + std::to_string(got[i]) + " where " +
                   std::to_string(want[i]);
        }
    return "";
}

// Holds a recipe instead of a finished mesh, so each test can build it from its own seed; w and h
// are the picture's size.
struct Case {
    const char* name;
    int width, height;
    std::function<MeshData(Meshes&, float w, float h)> mesh;
};

std::vector<Case> Cases() {
    return {
        {"flat opaque", 61, 47, [](Meshes& m, float w, float h) { return m.Scattered(40, w, h, true, false); }},
        {"flat half-transparent layers", 61, 47,
         [](Meshes& m, float w, float h) { return m.Scattered(40, w, h, true, true); }},
        {"gradients", 61, 47, [](Meshes& m, float w, float h) { return m.Scattered(30, w, h, false, false); }},
        {"half-transparent gradients", 61, 47,
         [](Meshes& m, float w, float h) { return m.Scattered(30, w, h, false, true); }},
        {"fans", 70, 70,
         [](Meshes& m, float w, float h) {
             MeshData fans = m.Fan({w / 2, h / 2}, w / 2.2f, 48, m.AnyColor(false), m.AnyColor(false));
             fans.Append(m.Fan({w / 3, h / 3}, w / 4, 12, m.AnyColor(true), m.AnyColor(true)));
             return fans;
         }},
        {"shared edges", 53, 59, [](Meshes& m, float w, float h) { return m.SharedEdges(7, w, h, true); }},
        {"slivers", 64, 40, [](Meshes& m, float w, float h) { return m.Slivers(60, w, h); }},
        {"clipped at every edge", 30, 20,
         [](Meshes& m, float w, float h) {
             // A radius of the full width, 30, around the centre reaches past all four borders of
             // the 30 by 20 picture.
             MeshData big = m.Fan({w / 2, h / 2}, w, 9, m.AnyColor(false), m.AnyColor(true));
             big.Append(m.Scattered(20, w, h, false, true));
             return big;
         }},
        {"too far across for four at a time", 60, 40,
         [](Meshes& m, float w, float h) {
             // A radius of 200 * 60 = 12000 pixels is 192000 sixteenths, and products of two such
             // distances no longer fit in 32 bits.
             MeshData huge = m.Fan({w / 2, h / 2}, 200 * w, 5, m.AnyColor(false), m.AnyColor(true));
             huge.Append(m.Fan({w / 3, h / 2}, 200 * w, 7, m.AnyColor(true), m.AnyColor(true)));
             return huge;
         }},
        {"large, filled in bands", 420, 300,
         [](Meshes& m, float w, float h) {
             // At 126000 pixels this is far larger than the other cases, which stay at or below
             // 4900.
             MeshData scene = m.SharedEdges(5, w, h, false);
             scene.Append(m.Fan({w / 2, h / 2}, h / 2, 64, m.AnyColor(true), m.AnyColor(true)));
             scene.Append(m.Scattered(25, w, h, false, true));
             scene.Append(m.Slivers(40, w, h));
             return scene;
         }},
    };
}

// A picture already holding something, so that blending over what is there is tested too.
std::vector<uint8_t> Underlay(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    std::mt19937 random(seed);
    // Every third pixel is fully empty, which takes Blend's copying path; the others hold random
    // colour and alpha.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i / 4) % 3 == 0 ? 0 : uint8_t(random());
    return rgba;
}

TEST(MeshRasterizer, FillsEveryByteAsThePixelByPixelFillDid) {
    for (const Case& c : Cases())
        for (const uint32_t seed : {1u, 2u, 3u})
            for (const bool whole : {false, true})
                for (const bool overSomething : {false, true}) {
                    // Made anew for each combination, so one seed gives the same mesh with and
                    // without whole-pixel corners and an underlay.
                    Meshes meshes(seed);
                    const MeshData mesh = c.mesh(meshes, float(c.width), float(c.height));
                    // The offsets differ in size and sign, so mixing them up would move the
                    // picture. They are exactly 4 and -2 sixteenths, so the shift itself adds no
                    // rounding.
                    const CameraView::Affine place{1, 0, 0.25f, 0, 1, -0.125f};
                    auto want = overSomething ? Underlay(c.width, c.height, seed)
                                              : std::vector<uint8_t>(size_t(c.width) * size_t(c.height) * 4, 0);
                    // Copied before the reference fills its buffer, so both fills start from the
                    // same bytes.
                    auto got = want;
                    reference::RasterizeMesh(mesh, place, c.width, c.height, want, whole);
                    RasterizeMesh(mesh, place, c.width, c.height, got, {.wholePixelCorners = whole});
                    EXPECT_EQ(FirstDifference(got, want, c.width), "")
                        << c.name << ", seed " << seed << (whole ? ", whole-pixel corners" : "")
                        << (overSomething ? ", over a picture" : "");
                }
}

TEST(MeshRasterizer, BandsOfRowsFillTheSameBytesAsOneThread) {
    for (const Case& c : Cases()) {
        Meshes meshes(7);
        const MeshData mesh = c.mesh(meshes, float(c.width), float(c.height));
        const CameraView::Affine place{1, 0, 0, 0, 1, 0};
        auto alone = Underlay(c.width, c.height, 7), shared = alone;
        // No picture reaches SIZE_MAX pixels, so this one is filled alone; the limit of 0 below
        // lets even the smallest be shared.
        RasterizeMesh(mesh, place, c.width, c.height, alone, {.sharedFromPixels = SIZE_MAX});
        RasterizeMesh(mesh, place, c.width, c.height, shared, {.sharedFromPixels = 0});
        EXPECT_EQ(FirstDifference(shared, alone, c.width), "") << c.name;
    }
}

// What the shape cache asks for: a faded picture in the window's byte order,
// into a buffer left holding an earlier picture.
TEST(MeshRasterizer, FadedBlueFirstAndClearedIsTheFadedMeshFilledThenReordered) {
    for (const Case& c : Cases())
        for (const float opacity : {1.0f, 0.6f, 0.05f}) {
            Meshes meshes(11);
            const MeshData mesh = c.mesh(meshes, float(c.width), float(c.height));
            MeshData faded = mesh;
            // The fade goes into the vertex alpha before it is rounded to a byte: 0.1 at opacity
            // 0.6 gives 15, while fading the rounded 26 would give 16. Fading the finished picture
            // would also differ wherever parts overlap.
            for (Vertex& v : faded.vertices) v.color.a *= opacity;
            const CameraView::Affine place{1, 0, 0, 0, 1, 0};
            std::vector<uint8_t> want(size_t(c.width) * size_t(c.height) * 4, 0);
            reference::RasterizeMesh(faded, place, c.width, c.height, want, false);
            // Red and blue are blended by the same formula, so swapping them after the fill equals
            // filling in that order.
            for (size_t i = 0; i < want.size(); i += 4) std::swap(want[i], want[i + 2]);
            // Starts with leftover bytes while the expected picture started empty, so a pixel that
            // was not cleared shows up as a difference.
            auto got = Underlay(c.width, c.height, 5);
            RasterizeMesh(mesh, place, c.width, c.height, got, {.opacity = opacity, .blueFirst = true, .clear = true});
            EXPECT_EQ(FirstDifference(got, want, c.width), "") << c.name << " at opacity " << opacity;
        }
}

}  // namespace
}  // namespace engine
