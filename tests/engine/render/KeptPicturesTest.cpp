// Shapes kept as textures must look as their triangles did, be made again only
// when their size on the screen moves, and cost nothing when out of view.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

std::shared_ptr<Sprite> Shapes(const char* json) { return Sprite::FromJson(nlohmann::json::parse(json), "test"); }

// Overlapping see-through parts, a gradient, outlines and strokes: what scenes are made of.
std::shared_ptr<Sprite> Busy() {
    return Shapes(R"({"shapes": [
        {"kind": "rect", "width": 2.4, "height": 1.6, "gradient": {"top": "#3366CCFF", "bottom": "#99CCFF80"}},
        {"kind": "circle", "x": -0.4, "radius": 0.6, "fill": "#FF000080", "outline": "#000000", "outlineWidth": 0.05},
        {"kind": "circle", "x": 0.3, "y": 0.2, "radius": 0.5, "fill": "#00FF0060"},
        {"kind": "roundrect", "y": -0.5, "width": 1.5, "height": 0.4, "radius": 0.15, "fill": "#FFD166"},
        {"kind": "line", "points": [[-1, 0.7], [0, 0.3], [1, 0.7]], "width": 0.08, "fill": "#222222"}]})");
}

struct Placement {
    const char* name;
    Vector3 at;
    float degrees;
    Vector3 scale;
    Color tint;
};

// Fraction of pixels whose channels differ by more than `tolerance` (0..255).
double DifferingShare(const Texture& a, const Texture& b, int tolerance) {
    const auto pa = a.GetPixels32(), pb = b.GetPixels32();
    size_t differing = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        const int d = std::max({std::abs(pa[i].r - pb[i].r), std::abs(pa[i].g - pb[i].g), std::abs(pa[i].b - pb[i].b)});
        if (d > tolerance) ++differing;
    }
    return double(differing) / double(pa.size());
}

class KeptPictures : public RenderFixture {
protected:
    SpriteRenderer* Place(const Placement& p, std::shared_ptr<Sprite> sprite) {
        auto* sr = world().CreateGameObject(p.name)->AddComponent<SpriteRenderer>();
        sr->set_sprite(std::move(sprite));
        sr->set_color(p.tint);
        sr->transform()->SetPosition(p.at);
        sr->transform()->SetLocalEulerAngles({0, 0, p.degrees});
        sr->transform()->SetLocalScale(p.scale);
        return sr;
    }
    std::shared_ptr<Texture> FrameDrawn(bool keep) {
        render_->keepsPictures = keep;
        return Frame();
    }
    size_t Kept() const { return render_->shapes()->textures(); }
};

TEST_F(KeptPictures, LookAsTheirTrianglesDidUpToTheirEdges) {
    const Placement placements[] = {
        {"still", {-4, 1.5f, 0}, 0, {1, 1, 1}, Color::white()},
        {"turned", {0, 1.5f, 0}, 30, {1, 1, 1}, Color::white()},
        {"mirrored", {4, 1.5f, 0}, 0, {-1, 1, 1}, Color::white()},
        {"stretched", {-4, -2, 0}, 0, {1.7f, 0.6f, 1}, Color::white()},
        {"tinted", {0, -2, 0}, 0, {1, 1, 1}, {1, 0.5f, 0.5f, 0.6f}},
        {"turned and small", {4, -2, 0}, -75, {0.5f, 0.5f, 1}, Color::white()},
    };
    for (const Placement& p : placements) Place(p, Busy());
    const auto triangles = FrameDrawn(false);
    const auto kept = FrameDrawn(true);
    EXPECT_EQ(Kept(), std::size(placements));
    // Only pixels on edges may differ (by a fraction of a pixel's placement).
    EXPECT_LT(DifferingShare(*triangles, *kept, 40), 0.02);
    EXPECT_LT(DifferingShare(*triangles, *kept, 4), 0.06);
}

// Parts far from the turning point, drawn turned, land where their triangles did.
TEST_F(KeptPictures, TurnedPartsFarFromThePivotStayInPlace) {
    auto sprite = Shapes(R"({"shapes": [
        {"kind": "circle", "x": 3, "y": 2, "radius": 0.5, "fill": "#FF0000"},
        {"kind": "circle", "x": -3, "y": -2, "radius": 0.5, "fill": "#00FF00"}]})");
    Place({"offset", {0, 0, 0}, 12, {1, 1, 1}, Color::white()}, sprite);
    const auto triangles = FrameDrawn(false);
    const auto kept = FrameDrawn(true);
    EXPECT_LT(DifferingShare(*triangles, *kept, 40), 0.004);
}

TEST_F(KeptPictures, AUIImageLooksAsItsTrianglesDid) {
    GameObject* canvasObject = world().CreateGameObject("Canvas", nullptr, true);
    canvasObject->AddComponent<Canvas>();
    GameObject* imageObject = world().CreateGameObject("Picture", canvasObject->transform(), true);
    static_cast<RectTransform*>(imageObject->transform())->sizeDelta = {300, 200};
    imageObject->AddComponent<Image>()->set_sprite(Busy());
    const auto triangles = FrameDrawn(false);
    const auto kept = FrameDrawn(true);
    EXPECT_EQ(Kept(), 1u);
    EXPECT_LT(DifferingShare(*triangles, *kept, 40), 0.02);
}

TEST_F(KeptPictures, AreMadeAgainOnlyWhenTheirSizeOrFadeMoves) {
    SpriteRenderer* sr = Place({"prop", {0, 0, 0}, 0, {1, 1, 1}, Color::white()}, Busy());
    for (int i = 0; i < ShapeCache::kRestFrames - 1; ++i) {
        sr->transform()->SetPosition({float(i) * 0.3f, 0, 0});
        sr->set_color({1, 1 - 0.05f * float(i), 1, 1});
        FrameDrawn(true);
    }
    EXPECT_EQ(Kept(), 1u) << "moving and tinting use the same texture";

    sr->transform()->SetLocalScale({1.5f, 1.5f, 1});
    FrameDrawn(true);
    EXPECT_EQ(Kept(), 2u) << "a larger size on the screen gets its own texture";
    sr->set_color({1, 1, 1, 0.5f});
    FrameDrawn(true);
    EXPECT_EQ(Kept(), 3u) << "so does a fade, whose parts show through each other";

    // A scale that grows a little every frame is filled again only when a step away;
    // once it rests, it gets a texture of its own size.
    for (int i = 0; i < 30; ++i) {
        const float s = 1.5f + 0.002f * float(i + 1);
        sr->transform()->SetLocalScale({s, s, 1});
        FrameDrawn(true);
    }
    EXPECT_EQ(Kept(), 4u) << "one fill on the way to four percent larger";
    for (int i = 0; i <= ShapeCache::kRestFrames; ++i) FrameDrawn(true);
    EXPECT_EQ(Kept(), 5u) << "and one at rest";
}

TEST_F(KeptPictures, OutOfViewCostNothingAndUnusedOnesGo) {
    SpriteRenderer* sr = Place({"far", {40, 0, 0}, 0, {1, 1, 1}, Color::white()}, Busy());
    FrameDrawn(true);
    EXPECT_EQ(Kept(), 0u) << "nothing is filled for a picture nobody sees";
    EXPECT_EQ(render_->triangles(), 0);

    sr->transform()->SetPosition({0, 0, 0});
    FrameDrawn(true);
    EXPECT_EQ(Kept(), 1u);
    sr->transform()->SetPosition({40, 0, 0});
    for (int i = 0; i <= ShapeCache::kKeepFrames + 1; ++i) FrameDrawn(true);
    EXPECT_EQ(Kept(), 0u);
    EXPECT_EQ(render_->shapes()->bytes(), 0u);
}

TEST_F(KeptPictures, AGreyMaterialStillGreysTheShapes) {
    SpriteRenderer* sr = Place({"locked", {0, 0, 0}, 0, {2, 2, 1}, Color::white()},
                               Shapes(R"({"shapes": [{"kind": "rect", "width": 2, "height": 2, "fill": "#FF0000"}]})"));
    sr->material()->SetShader("Sprites/Gray");
    const auto shot = FrameDrawn(true);
    const Color c = At(*shot, *camera_, {0, 0, 0});
    EXPECT_NEAR(c.r, c.g, 0.02f);
    EXPECT_NEAR(c.g, c.b, 0.02f);
}

// A picture that keeps turning is copied upright every frame: no triangles are
// walked, a small turn reuses its texture, and it never holds many textures.
TEST_F(KeptPictures, ATurningPictureIsCopiedUprightWithFewTextures) {
    SpriteRenderer* sr = Place({"windmill", {0, 0, 0}, 0, {1, 1, 1}, Color::white()}, Busy());
    for (int i = 0; i < 40; ++i) {
        sr->transform()->SetLocalEulerAngles({0, 0, 10.0f + 3.0f * float(i)});
        FrameDrawn(true);
        EXPECT_EQ(render_->triangles(), 0) << "frame " << i;
        EXPECT_LE(Kept(), ShapeCache::kRastersPerPicture);
    }
    const size_t kept = Kept();
    sr->transform()->SetLocalEulerAngles({0, 0, 127.1f});
    FrameDrawn(true);
    EXPECT_EQ(Kept(), kept) << "a tenth of a degree more keeps the last texture while it moves";

    const auto triangles = FrameDrawn(false);
    for (int i = 0; i <= ShapeCache::kRestFrames; ++i) FrameDrawn(true);
    EXPECT_LT(DifferingShare(*triangles, *FrameDrawn(true), 40), 0.02) << "at rest it is filled at its own turn";
}

// When many pictures change size at once, a frame fills only so many pixels:
// the rest show their old texture, scaled, and are filled on the next frames.
TEST_F(KeptPictures, ManyPicturesGrowingAtOnceSpreadTheirFillsOverFrames) {
    // Each one about 290 x 290 pixels on the screen: twelve of them fill more than the budget.
    std::vector<SpriteRenderer*> discs;
    for (int i = 0; i < 12; ++i)
        discs.push_back(Place({"disc", {float(i % 4) * 0.2f, float(i / 4) * 0.2f, 0}, 0, {1, 1, 1}, Color::white()},
                              Shapes(R"({"shapes": [{"kind": "circle", "radius": 8, "fill": "#3366CC"}]})")));
    FrameDrawn(true);
    EXPECT_EQ(Kept(), 12u) << "what has nothing to show is filled at once";

    for (SpriteRenderer* sr : discs) sr->transform()->SetLocalScale({1.1f, 1.1f, 1});
    const auto grown = FrameDrawn(true);
    EXPECT_GT(Kept(), 12u);
    EXPECT_LT(Kept(), 24u) << "not every picture is filled again in the same frame";
    EXPECT_EQ(render_->triangles(), 0) << "the others show their old texture";
    Color blue;
    ASSERT_TRUE(Color::FromHex("#3366CC", blue));
    ExpectColor(At(*grown, *camera_, {8.75f, 0, 0}), blue);  // beyond where the discs reached before

    for (int i = 0; i < 3; ++i) FrameDrawn(true);
    EXPECT_EQ(Kept(), 24u) << "and they are all filled on the frames after";
}

}  // namespace
}  // namespace engine::testing
