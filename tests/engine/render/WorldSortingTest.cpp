/*
 * Checks which of several sprites ends up visible in the world, by rendering a frame and reading
 * colours from it. A table of cases walks through the sorting keys from strongest to weakest:
 * layer, order, z and lastly the order of creation. Single tests then cover switched-off
 * renderers, two cameras sharing a screen, and mirrored sprites.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::testing {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// One row of the table: the sorting keys of both squares and which should win. `why` also becomes
// the test's name, so it must be unique among the rows.
struct Overlap {
    const char* why;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    bool redOnTop;
};

// The TEST_F cases below use this fixture too, but they have no parameter and must not call
// GetParam.
class WorldSorting : public RenderFixture, public ::testing::WithParamInterface<Overlap> {};

TEST_P(WorldSorting, DecidesWhichOfTwoOverlappingSpritesShows) {
    const Overlap o = GetParam();
    // The order of adding ranks the layers: UI1 comes after Secene, so red at UI1 with -100 beats
    // blue at Secene with 100.
    SortingLayers::Add("Secene");
    SortingLayers::Add("UI1");
    // Red is made first, so with every key equal it would be under blue.
    SpriteRenderer* red = AddSquare("red", {0, 0, o.redZ}, kRed, 2);
    SpriteRenderer* blue = AddSquare("blue", {0.5f, 0, o.blueZ}, kBlue, 2);
    red->sortingLayerName = o.redLayer;
    red->sortingOrder = o.redOrder;
    blue->sortingLayerName = o.blueLayer;
    blue->sortingOrder = o.blueOrder;
    auto shot = Frame();
    // Red spans x from -1 to 1 and blue from -0.5 to 1.5, so 0.25 lies in both and -0.9 in red
    // alone.
    ExpectColor(At(*shot, *camera_, {0.25f, 0, 0}), o.redOnTop ? kRed : kBlue);
    ExpectColor(At(*shot, *camera_, {-0.9f, 0, 0}), kRed);  // red's own part
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WorldSorting,
    ::testing::Values(Overlap{"all equal: later drawn on top", "Default", 0, 0, "Default", 0, 0, false},
                      Overlap{"higher order wins", "Default", 5, 0, "Default", 1, 0, true},
                      Overlap{"nearer z wins at equal order", "Default", 0, -1, "Default", 0, 2, true},
                      Overlap{"order beats z", "Default", 0, -5, "Default", 1, 5, false},
                      Overlap{"later layer beats order", "UI1", -100, 0, "Secene", 100, 0, true},
                      Overlap{"unknown layer sorts as Default", "Nowhere", 0, 0, "Secene", 0, 0, false}),
    [](const auto& info) {
        std::string n = info.param.why;
        // Test names take only letters, digits and underscores: "order beats z" becomes
        // order_beats_z. The cast matters because isalnum is undefined for negative char values.
        for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(WorldSorting, HiddenAndDisabledRenderersDrawNothing) {
    SpriteRenderer* a = AddSquare("a", {-2, 0, 0}, kRed);
    SpriteRenderer* b = AddSquare("b", {2, 0, 0}, kBlue);
    a->set_enabled(false);
    b->gameObject()->SetActive(false);
    auto shot = Frame();
    // Black is the cleared background, so neither a disabled component nor an inactive object left
    // anything behind.
    ExpectColor(At(*shot, *camera_, {-2, 0, 0}), Color::black());
    ExpectColor(At(*shot, *camera_, {2, 0, 0}), Color::black());
}

TEST_F(WorldSorting, CamerasDrawByDepthAndOnlyWhatTheyDraw) {
    AddSquare("world square", {0, 0, 0}, kRed, 20);
    Camera* ui = MakeCamera("UI Camera", "ui", 5);
    ui->depth = 1;
    ui->clearColor = true;
    ui->backgroundColor = kBlue;
    ui->rect = {0.5f, 0, 0.5f, 1};  // it covers the right half with its colour
    auto shot = Frame();
    ExpectColor(shot->GetPixel(10, 90), kRed);
    // The red square fills the whole view, so blue here shows that the later camera cleared its
    // own half and did not draw the square again.
    ExpectColor(shot->GetPixel(300, 90), kBlue);
}

TEST_F(WorldSorting, FlipMirrorsAboutThePivot) {
    // A sprite with its left half red and its right half blue.
    auto tex = std::make_shared<Texture>(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) tex->SetPixel(x, y, x < 100 ? kRed : kBlue);
    SpriteRenderer* sr = AddSquare("flag", {0, 0, 0}, Color::white());
    sr->set_sprite(Sprite::FromTexture(tex));
    auto plain = Frame();
    ExpectColor(At(*plain, *camera_, {-0.5f, 0, 0}), kRed);
    // Both sample points lie equally far from the pivot, so mirroring has to swap their colours
    // exactly.
    sr->flipX = true;
    auto flipped = Frame();
    ExpectColor(At(*flipped, *camera_, {-0.5f, 0, 0}), kBlue);
    ExpectColor(At(*flipped, *camera_, {0.5f, 0, 0}), kRed);
}

}  // namespace
}  // namespace engine::testing
