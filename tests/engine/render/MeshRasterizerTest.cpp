// Triangles filled on the CPU: seams inside a shape are covered once, and a
// picture laid over the screen shows what its triangles drawn one by one would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MeshRasterizer.h"

namespace engine {
namespace {

constexpr int kSide = 16;

std::vector<uint8_t> Clear() { return std::vector<uint8_t>(size_t(kSide) * kSide * 4, 0); }

MeshData Square(Rect r, Color c) {
    MeshData m;
    m.AddQuad(r, c);
    return m;
}

const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int x, int y) { return &rgba[(size_t(y) * kSide + x) * 4]; }

// The screen's blend of one colour over another, in bytes.
uint8_t Over(float src, float srcAlpha, float dst) { return uint8_t(src * srcAlpha + dst * (1 - srcAlpha) + 0.5f); }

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
            for (int i = 0; i < kSide; ++i) n += (i + 0.5f >= from && i + 0.5f < from + length) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(covered, centres(r.x, r.width) * centres(r.y, r.height));
    }
}

TEST(MeshRasterizer, LayersLaidOverTheScreenShowWhatDrawingThemInTurnWould) {
    MeshData mesh = Square({0, 0, kSide, kSide}, {1, 0, 0, 0.5f});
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
    RasterizeMesh(m, {1, 0, 0, 0, 1, 0}, kSide, kSide, whole, true);
    // Centres 3.5 .. 6.5 fall inside 2.6 .. 6.6; with corners at 2 .. 6 the row of 2.5 does and 6.5 does not.
    EXPECT_EQ(Pixel(exact, 2, 4)[3], 0);
    EXPECT_EQ(Pixel(exact, 6, 4)[3], 255);
    EXPECT_EQ(Pixel(whole, 2, 4)[3], 255);
    EXPECT_EQ(Pixel(whole, 6, 4)[3], 0);
}

}  // namespace
}  // namespace engine
