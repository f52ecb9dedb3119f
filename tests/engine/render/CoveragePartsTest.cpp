// A kept picture is copied in parts by how much of it is drawn: opaque runs of
// tiles unblended, see-through ones blended, empty tiles not at all. And a flat
// rectangle shape is filled as one rectangle rather than kept as a texture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/CoverageParts.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/VectorShape.h"

namespace engine::testing {
namespace {

constexpr int kTile = 4;

// A picture of tiles across x down, each tile's texels of one alpha ('o' 255,
// '.' 0, 'h' 128), except a 'm' tile: opaque but for one see-through texel.
std::vector<uint8_t> Tiles(const std::vector<const char*>& rows) {
    const int across = int(std::strlen(rows[0])), down = int(rows.size());
    std::vector<uint8_t> pixels(size_t(across * kTile) * size_t(down * kTile) * 4, 0);
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx)
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x) {
                    const char c = rows[size_t(ty)][tx];
                    uint8_t alpha = c == 'o' || c == 'm' ? 255 : c == 'h' ? 128 : 0;
                    if (c == 'm' && x == 1 && y == 2) alpha = 0;
                    pixels[((size_t(ty * kTile + y) * size_t(across * kTile)) + size_t(tx * kTile + x)) * 4 + 3] = alpha;
                }
    return pixels;
}

struct Expected {
    SDL_Rect texels;
    bool opaque;
};

void ExpectParts(const std::vector<const char*>& rows, const std::vector<Expected>& expected) {
    const auto pixels = Tiles(rows);
    const int w = int(std::strlen(rows[0])) * kTile, h = int(rows.size()) * kTile;
    const auto parts = SplitByCoverage(pixels.data(), w, h, kTile);
    ASSERT_EQ(parts.size(), expected.size()) << rows[0];
    for (size_t i = 0; i < parts.size(); ++i) {
        const SDL_Rect& got = parts[i].texels;
        const SDL_Rect& want = expected[i].texels;
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
            << rows[0] << " part " << i << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        EXPECT_EQ(parts[i].opaque, expected[i].opaque) << rows[0] << " part " << i;
    }
}

TEST(CoverageParts, RunsOfTilesByHowMuchIsDrawn) {
    ExpectParts({"oo", "oo"}, {{{0, 0, 8, 8}, true}});
    ExpectParts({"..", ".."}, {});
    ExpectParts({"o.h", "o.h"}, {{{0, 0, 4, 8}, true}, {{8, 0, 4, 8}, false}});
    ExpectParts({"oom", "hoo"}, {{{0, 0, 8, 4}, true}, {{8, 0, 4, 4}, false}, {{0, 4, 4, 4}, false},
                                 {{4, 4, 8, 4}, true}});
    ExpectParts({"h.", "oo", "oo"}, {{{0, 0, 4, 4}, false}, {{0, 4, 8, 8}, true}});
}

// The last tiles of a picture that is not a whole number of tiles stop at its edge.
TEST(CoverageParts, EdgeTilesStopAtThePicture) {
    std::vector<uint8_t> pixels(size_t(6 * 5) * 4, 255);
    const auto parts = SplitByCoverage(pixels.data(), 6, 5, kTile);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].texels.w, 6);
    EXPECT_EQ(parts[0].texels.h, 5);
    EXPECT_TRUE(parts[0].opaque);
}

MeshData Tessellated(const char* json) {
    std::string error;
    const auto shape = VectorShape::FromJson(nlohmann::json::parse(json), "test", error);
    EXPECT_TRUE(shape) << error;
    MeshData mesh;
    if (shape) shape->Tessellate(mesh);
    return mesh;
}

TEST(FlatRectangles, OnlyFlatRectanglesBecomeOneQuad) {
    MeshData quad;
    ASSERT_TRUE(GeometryBatch::AsFlatQuad(Tessellated(R"({"kind": "rect", "width": 4, "height": 2, "fill": "#1E2A4A99"})"), quad));
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(quad.Bounds().width, 4);
    EXPECT_FLOAT_EQ(quad.Bounds().height, 2);
    EXPECT_NEAR(quad.vertices[2].color.a, 0x99 / 255.0f, 1e-3f);

    for (const char* other : {R"({"kind": "circle", "radius": 2, "fill": "#FF0000"})",
                              R"({"kind": "rect", "width": 4, "height": 2, "rotation": 30, "fill": "#FF0000"})",
                              R"({"kind": "rect", "width": 4, "height": 2,
                                  "gradient": {"top": "#FF0000", "bottom": "#0000FF"}})"})
        EXPECT_FALSE(GeometryBatch::AsFlatQuad(Tessellated(other), quad)) << other;
}

}  // namespace
}  // namespace engine::testing
