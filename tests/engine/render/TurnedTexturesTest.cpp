// A texture shown turned is copied upright from a turned copy of its picture,
// not walked as triangles, and lands where its triangles would have.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class TurnedTexturesTest : public RenderFixture {};

// A square of four coloured quarters, so that a mirrored or misplaced copy shows.
std::shared_ptr<Sprite> Quarters() {
    auto tex = std::make_shared<Texture>(2, 2);
    tex->SetPixel(0, 0, {1, 0, 0, 1});
    tex->SetPixel(1, 0, {0, 1, 0, 1});
    tex->SetPixel(0, 1, {0, 0, 1, 1});
    tex->SetPixel(1, 1, {1, 1, 0, 1});
    tex->Apply();
    return Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f);
}

// Where a point of the unturned square lies once turned by `degrees` about its middle.
Vector3 Turned(Vector2 p, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, 0};
}

TEST_F(TurnedTexturesTest, ATurnedTextureIsCopiedWhereItsQuartersBelong) {
    auto* sr = world().CreateGameObject("tile")->AddComponent<SpriteRenderer>();
    sr->set_sprite(Quarters());
    for (float degrees : {20.0f, 135.0f, -60.0f}) {
        sr->transform()->SetLocalEulerAngles({0, 0, degrees});
        const auto shot = Frame();
        EXPECT_EQ(render_->triangles(), 0) << degrees;
        ExpectColor(At(*shot, *camera_, Turned({-1, -1}, degrees)), {1, 0, 0, 1});
        ExpectColor(At(*shot, *camera_, Turned({1, -1}, degrees)), {0, 1, 0, 1});
        ExpectColor(At(*shot, *camera_, Turned({-1, 1}, degrees)), {0, 0, 1, 1});
        ExpectColor(At(*shot, *camera_, Turned({1, 1}, degrees)), {1, 1, 0, 1});
        ExpectColor(At(*shot, *camera_, Turned({2.3f, 0}, degrees)), Color::black());
    }
}

TEST_F(TurnedTexturesTest, AtRestItKeepsOneCopyAndAMovedOneGoes) {
    auto* sr = world().CreateGameObject("tile")->AddComponent<SpriteRenderer>();
    sr->set_sprite(Quarters());
    sr->transform()->SetLocalEulerAngles({0, 0, 33});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(render_->turnedTextures(), 1u);
    sr->transform()->SetLocalEulerAngles({0, 0, 34});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(render_->turnedTextures(), 1u) << "the copy at 33 degrees is let go";
}

}  // namespace
}  // namespace engine::testing
