// A textured upright rectangle, such as the loading curtain's frozen frame
// over the whole window, is copied rather than walked as triangles: SDL's
// software triangle drawer read past a full-window texture whose coordinates
// reached its edge. The copy must put every texel, edges included, where
// the triangles would have.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/GeometryBatch.h"

namespace engine::testing {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A colour no two texels share, so a texel out of place shows.
uint32_t TexelAt(int x, int y) { return 0xFF000000u | uint32_t(x) << 12 | uint32_t(y); }

class CopiedRectangles : public ::testing::Test {
protected:
    CopiedRectangles() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
        std::vector<uint32_t> texels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) texels[size_t(y) * kWidth + size_t(x)] = TexelAt(x, y);
        SDL_UpdateTexture(texture_, nullptr, texels.data(), kWidth * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~CopiedRectangles() override {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    uint32_t Pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * size_t(surface_->pitch / 4) + size_t(x)];
    }

    // World units are pixels with y up, as a canvas of the window's size.
    static constexpr CameraView::Affine kToPixels{1, 0, 0, 0, -1, float(kHeight)};

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

TEST_F(CopiedRectangles, AWholeWindowTextureIsCopiedTexelForTexel) {
    struct Case {
        const char* name;
        Rect uv;
        bool mirrored;
    };
    const Case cases[] = {
        {"whole texture", {0, 0, 1, 1}, false},
        {"mirrored left to right", {1, 0, -1, 1}, true},
    };
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        GeometryBatch batch(renderer_);
        batch.SetView({0, 0, kWidth, kHeight});
        MeshData quad;
        quad.AddQuad({0, 0, float(kWidth), float(kHeight)}, Color::white(), c.uv);
        batch.Add(quad, texture_, kToPixels);
        batch.Flush();
        EXPECT_EQ(batch.triangles(), 0) << c.name << ": no triangles are walked";
        EXPECT_EQ(batch.drawCalls(), 1) << c.name;
        const int xs[] = {0, 1, kWidth / 2, kWidth - 2, kWidth - 1};
        const int ys[] = {0, 1, kHeight / 2, kHeight - 2, kHeight - 1};
        for (int y : ys)
            for (int x : xs) {
                const int tx = c.mirrored ? kWidth - 1 - x : x;
                ASSERT_EQ(Pixel(x, y), TexelAt(tx, y)) << c.name << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine::testing
