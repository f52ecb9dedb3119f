/*
 * Draws small scenes with different materials and reads single pixels of the finished frame, so a
 * shader is judged by what reaches the screen. The fixture adds the squares, renders a frame and
 * finds the pixel under a world position. The mask is drawn once per radius and probed at the
 * centre, near a corner and in two corners. How a material answers for missing names, and how the
 * mask's hole shrinks, are checked without drawing.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/GrayShader.h"
#include "engine/render/MaskShader.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine::testing {
namespace {

const Color kOrange{1, 0.5f, 0, 1};

using Materials = RenderFixture;

// One picture comes from a square's own sprite and the other from a vector shape, so both must
// reach the same luminance.
TEST_F(Materials, GrayDrawsThePictureInItsBrightnessAndDefaultRestoresIt) {
    SpriteRenderer* textured = AddSquare("textured", {-2, 0, 0}, kOrange);
    SpriteRenderer* shapes = AddSquare("shapes", {2, 0, 0}, Color::white());
    VectorShape disc;
    disc.radius = 0.5f;
    disc.fill = kOrange;
    shapes->set_sprite(Sprite::FromShapes({disc}));
    textured->material()->SetShader("Sprites/Gray");
    shapes->material()->SetShader("Sprites/Gray");
    const float l = GrayShader::Luminance(kOrange);
    auto grey = Frame();
    ExpectColor(At(*grey, *camera_, {-2, 0, 0}), {l, l, l});
    ExpectColor(At(*grey, *camera_, {2, 0, 0}), {l, l, l});

    textured->material()->SetShader("Sprites/Default");
    ExpectColor(At(*Frame(), *camera_, {-2, 0, 0}), kOrange);
}

TEST_F(Materials, OwnMaterialIsCopiedOnFirstUseSoClonesStayUntouched) {
    SpriteRenderer* original = AddSquare("button", {-2, 0, 0}, kOrange);
    auto shared = std::make_shared<Material>("Sprites/Default");
    original->set_sharedMaterial(shared);
    GameObject* copy = world().Instantiate(*original->gameObject());
    copy->transform()->SetPosition({2, 0, 0});
    auto* clone = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(clone->sharedMaterial(), shared.get());

    // The checks before this use sharedMaterial(), which does not copy. material() gives the clone
    // its own copy first; without it, this shader change would turn the original grey too.
    clone->material()->SetShader("Sprites/Gray");
    EXPECT_NE(clone->sharedMaterial(), shared.get());
    EXPECT_EQ(shared->shaderName(), "Sprites/Default");
    auto shot = Frame();
    ExpectColor(At(*shot, *camera_, {-2, 0, 0}), kOrange);
    const float l = GrayShader::Luminance(kOrange);
    ExpectColor(At(*shot, *camera_, {2, 0, 0}), {l, l, l});
}

TEST_F(Materials, PropertiesAndUnknownShaders) {
    Material m("No/Such");
    EXPECT_EQ(m.shaderName(), "No/Such");
    // An unknown name is kept as given, while drawing falls back to the default shader.
    EXPECT_EQ(m.shader(), &Shader::Default());
    EXPECT_EQ(m.GetFloat("_Radius"), 0);
    // A missing float reads as 0, so HasFloat is what tells it from a stored 0.
    EXPECT_FALSE(m.HasFloat("_Radius"));
    m.SetFloat("_Radius", 0.4f);
    m.SetFloat("_Radius", 0.45f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Radius"), 0.45f);
    m.SetColor("_Color", kOrange);
    EXPECT_EQ(m.color, kOrange);
    EXPECT_EQ(m.GetColor("_Tint"), Color::white());
}

struct Iris {
    float radius;
    bool centreCovered;
    bool nearCornerCovered;  // 85% of the way to a corner of the view
    bool cornerCovered;
};

class MaskRadius : public RenderFixture, public ::testing::WithParamInterface<Iris> {};

TEST_P(MaskRadius, ClosesTheViewAsTheRadiusGrows) {
    const Iris iris = GetParam();
    AddSquare("scene", {0, 0, 0}, Color::white(), 30);
    // The mask sprite exactly covers the view, the way the game places it.
    const float h = 2 * camera_->orthographicSize, w = h * camera_->aspect();
    SpriteRenderer* mask = AddSquare("mask", {0, 0, -1}, Color::black());
    mask->transform()->SetLocalScale({w, h, 1});
    mask->sortingOrder = 10;
    mask->set_material(std::make_shared<Material>("Custom/Mask"));
    mask->material()->SetFloat("_Radius", iris.radius);
    auto shot = Frame();
    // The scene is white and the mask black, so a red channel below half means the mask hides that
    // pixel.
    auto covered = [&](Vector2 p) { return shot->GetPixel(int(p.x), int(p.y)).r < 0.5f; };
    EXPECT_EQ(covered({kWidth / 2.0f, kHeight / 2.0f}), iris.centreCovered);
    // 0.5 + 0.85 * 0.5 puts the probe at 0.925 of the width and height.
    EXPECT_EQ(covered({kWidth * (0.5f + 0.85f * 0.5f), kHeight * (0.5f + 0.85f * 0.5f)}), iris.nearCornerCovered);
    EXPECT_EQ(covered({kWidth - 1.0f, kHeight - 1.0f}), iris.cornerCovered);
    EXPECT_EQ(covered({0, 0}), iris.cornerCovered);
}

// The radii step through the closing: nothing hidden, corners hidden, near corners too, then the
// centre.
INSTANTIATE_TEST_SUITE_P(Radii, MaskRadius,
                         ::testing::Values(Iris{0, false, false, false}, Iris{0.325f, false, false, true},
                                           Iris{0.45f, false, true, true}, Iris{0.52f, true, true, true},
                                           Iris{0.6f, true, true, true}));

TEST(MaskShader, HoleShrinksEvenlyWithTheRadius) {
    EXPECT_FLOAT_EQ(MaskShader::HoleShare(MaskShader::kOpenRadius), 1);
    EXPECT_FLOAT_EQ(MaskShader::HoleShare(MaskShader::kClosedRadius), 0);
    EXPECT_GT(MaskShader::HoleShare(0.45f), MaskShader::HoleShare(0.48f));
    // Past the closing radius the share stays at 0 instead of going negative.
    EXPECT_FLOAT_EQ(MaskShader::HoleShare(1), 0);
}

}  // namespace
}  // namespace engine::testing
