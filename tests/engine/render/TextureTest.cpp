/*
 * Checks that textures keep their pixels exactly and handle bad input without failing hard. Pixels
 * are addressed from the bottom left although memory holds the top row first, so the tests compare
 * corners and gradients, where a flip or a shift would show. Loading and saving report failure
 * through their result and an error in the log, and out-of-range reads and copies are cut off at
 * the edges.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A texture whose every pixel differs, so that flips and shifts show.
std::shared_ptr<Texture> Gradient(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    // Red follows x and green follows y, while alpha alternates like a chessboard, so
    // half-transparent pixels are covered by the round trip too.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, {x / float(w), y / float(h), 0.5f, (x + y) % 2 ? 1.0f : 0.5f});
    return t;
}

TEST(Texture, PixelsCountFromTheBottomLeft) {
    Texture t(3, 2);
    t.SetPixel(0, 0, Color::white());
    // The list starts with the bottom row and the raw bytes with the top one. At 3 pixels of 4
    // bytes a row, the bottom row starts at byte 12.
    EXPECT_EQ(t.GetPixels32().front(), (Color32{255, 255, 255, 255}));
    // The bottom-left pixel is the first of the last row in memory (top row first).
    EXPECT_EQ(t.rowsTopFirst()[3 * 4 + 0], 255);
    EXPECT_EQ(t.GetPixel(5, 5), Color::clear());  // outside reads as clear
}

TEST(Texture, PngRoundTripKeepsEveryPixel) {
    auto original = Gradient(17, 9);
    const std::vector<uint8_t> png = original->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file has the letters PNG right after its first byte.
    EXPECT_EQ(png[1], 'P');
    auto back = Texture::LoadFromMemory(png, "round trip");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 17);
    EXPECT_EQ(back->height(), 9);
    EXPECT_EQ(back->GetPixels32(), original->GetPixels32());

    const auto path = std::filesystem::temp_directory_path() / "story_texture_roundtrip.png";
    ASSERT_TRUE(original->SavePNG(path.string()));
    auto fromFile = Texture::LoadFromFile(path.string());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->GetPixels32(), original->GetPixels32());
    std::filesystem::remove(path);
}

TEST(Texture, UnreadableInputIsLoggedAndGivesNothing) {
    Log::ClearRecent();
    EXPECT_EQ(Texture::LoadFromFile("/no/such/picture.png"), nullptr);
    EXPECT_EQ(Texture::LoadFromMemory({1, 2, 3, 4}, "junk"), nullptr);
    EXPECT_FALSE(Texture(2, 2).SavePNG("/no/such/folder/x.png"));
    int errors = 0;
    for (const auto& line : Log::Recent()) errors += line.level == LogLevel::Error;
    // Each failed call logs exactly one error, so the log must be empty at the start.
    EXPECT_EQ(errors, 3);
}

TEST(Texture, SetPixelsRefusesTheWrongCountAndApplyAdvancesTheVersion) {
    Texture t(2, 2);
    const uint64_t v = t.version();
    // A 2 by 2 texture takes exactly four pixels; three are refused.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
    EXPECT_TRUE(t.SetPixels32(std::vector<Color32>(4, Color32{1, 2, 3, 4})));
    EXPECT_EQ(t.GetPixels32()[3], (Color32{1, 2, 3, 4}));
    // The version has to rise here, so that whoever remembers the older number can tell the pixels
    // changed.
    t.Apply();
    EXPECT_GT(t.version(), v);
}

TEST(Texture, ReadPixelsCopiesTheRectangleAndClipsAtTheEdges) {
    auto source = Gradient(8, 8);
    Texture dest(4, 4, Color::black());
    // The source ends at pixel 7, so only 6 and 7 are copied, to 1 and 2 in the destination. Pixel
    // 3 would need source pixel 8 and keeps its black, as does pixel 0 before the offset.
    dest.ReadPixels(*source, {6, 6, 4, 4}, 1, 1);  // half of it lies outside the source
    EXPECT_EQ(dest.GetPixel(1, 1), source->GetPixel(6, 6));
    EXPECT_EQ(dest.GetPixel(2, 2), source->GetPixel(7, 7));
    EXPECT_EQ(dest.GetPixel(3, 3), Color::black());
    EXPECT_EQ(dest.GetPixel(0, 0), Color::black());
}

}  // namespace
}  // namespace engine
