// An upright picture whose texels are all opaque is copied without blending;
// one with any see-through texel, or faded, must still show what lies behind,
// also after its pixels change.
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

using UnblendedCopies = RenderFixture;

TEST_F(UnblendedCopies, OnlyWhollyOpaqueUnfadedPicturesHideWhatIsBehind) {
    AddSquare("behind", {0, 0, 1}, {1, 0, 0, 1}, 4);
    auto texture = std::make_shared<Texture>(4, 4, Color::white());
    auto* picture = world().CreateGameObject("picture")->AddComponent<SpriteRenderer>();
    picture->set_sprite(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2));
    auto paint = [&](Color leftHalf) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, leftHalf);
        texture->Apply();
    };
    const Vector3 left{-0.5f, 0, 0}, right{0.5f, 0, 0};

    auto shot = Frame();
    ExpectColor(At(*shot, *camera_, left), Color::white());

    paint(Color::clear());
    shot = Frame();
    ExpectColor(At(*shot, *camera_, left), {1, 0, 0, 1});
    ExpectColor(At(*shot, *camera_, right), Color::white());

    paint(Color::white());
    picture->set_color({1, 1, 1, 0.5f});
    shot = Frame();
    ExpectColor(At(*shot, *camera_, left), {1, 0.5f, 0.5f, 1});
}

}  // namespace
}  // namespace engine::testing
