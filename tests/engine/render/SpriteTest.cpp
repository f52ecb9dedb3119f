/*
 * Checks how sprites get their shape and how meshes reach the screen. Sprites are built from a
 * texture rectangle or from JSON shapes, and a SpriteSlot turns a serialized field into a sprite
 * through the installed loader. The mesh tests put a MeshSource and a MeshRenderer on the same
 * object: the renderer asks the source for local triangles and draws them with the object's
 * transform. The sprite loader and the log are shared by the whole process, so the tests clear or
 * restore what they depend on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSlot.h"

namespace engine::testing {
namespace {

TEST(Sprite, TextureSpriteIsItsPixelsOverAHundredPerUnitAroundThePivot) {
    auto tex = std::make_shared<Texture>(300, 100);
    // 200 by 100 pixels at 100 per unit give 2 by 1 units, and a pivot of (0, 0) puts the bottom
    // left corner on the origin. The rectangle starts at pixel 100 of 300, hence the u of 1/3
    // below.
    auto s = Sprite::Create(tex, {100, 0, 200, 100}, {0, 0});
    EXPECT_EQ(s->bounds(), (Rect{0, 0, 2, 1}));
    ASSERT_EQ(s->mesh().vertices.size(), 4u);
    EXPECT_NEAR(s->mesh().vertices[0].uv.x, 1.0f / 3, 1e-6);
    EXPECT_EQ(Sprite::Create(nullptr, {}), nullptr);
}

TEST(Sprite, ShapeSpritesReadFromJsonWithTheirFrame) {
    const auto j = nlohmann::json::parse(R"({"name": "sun", "shapes": [{"kind": "circle", "radius": 1, "fill": "#FFCC00"}],
                                             "bounds": [-2, -1, 4, 2]})");
    auto s = Sprite::FromJson(j, "sun.json");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVector());
    EXPECT_EQ(s->name, "sun");
    // The bounds come from the file: the circle alone would reach only from -1 to 1.
    EXPECT_EQ(s->bounds(), (Rect{-2, -1, 4, 2}));
    EXPECT_FALSE(s->mesh().indices.empty());
    // The green part of the fill is CC, which is 204 / 255 = 0.8.
    EXPECT_NEAR(s->mesh().vertices[0].color.g, 0.8f, 1e-3);

    Log::ClearRecent();
    // An unknown shape, bounds with two numbers instead of four, and a document that is not an
    // object each give null and at least one log line.
    EXPECT_EQ(Sprite::FromJson(nlohmann::json::parse(R"({"shapes": [{"kind": "blob"}]})"), "bad.json"), nullptr);
    EXPECT_EQ(Sprite::FromJson(nlohmann::json::parse(R"({"shapes": [], "bounds": [1, 2]})"), "bad.json"), nullptr);
    EXPECT_EQ(Sprite::FromJson(nlohmann::json::parse(R"([1, 2])"), "bad.json"), nullptr);
    ASSERT_GE(Log::Recent().size(), 3u);
    EXPECT_NE(Log::Recent().back().text.find("bad.json"), std::string::npos);
}

TEST(SpriteSlot, FollowsItsFieldThroughTheLoaderAndKeepsASpriteSetInCode) {
    int loads = 0;
    // The loader captures the local counter by reference, so it has to be removed before the test
    // returns.
    Sprite::SetLoader([&](const std::string& path) {
        ++loads;
        auto s = Sprite::FromTexture(std::make_shared<Texture>(2, 2));
        s->name = path;
        return s;
    });
    // Plays the part of a file being loaded by overwriting the field it visits. The using line
    // keeps the other Field overloads visible, which the override would otherwise hide.
    struct Writer : NullFieldVisitor {
        using NullFieldVisitor::Field;
        nlohmann::json value;
        void Field(std::string_view, nlohmann::json& v) override { v = value; }
    } writer;
    SpriteSlot slot;
    writer.value = "Assets/Game/Res/images/sun.png";
    slot.Reflect(writer, "sprite");
    EXPECT_EQ(loads, 0);  // looked up when first needed
    ASSERT_TRUE(slot.get());
    EXPECT_EQ(slot.get()->name, "Assets/Game/Res/images/sun.png");
    slot.Reflect(writer, "sprite");  // the same value again
    slot.get();
    // Writing an unchanged value must not throw away the loaded sprite.
    EXPECT_EQ(loads, 1);

    // The field may hold the shapes themselves instead of a path.
    writer.value = nlohmann::json::parse(R"({"shapes": [{"kind": "rect", "width": 1, "height": 1}]})");
    slot.Reflect(writer, "sprite");
    EXPECT_TRUE(slot.get()->isVector());

    auto mine = Sprite::FromTexture(std::make_shared<Texture>(1, 1));
    // A sprite set in code replaces the one described by the field.
    slot.set(mine);
    EXPECT_EQ(slot.get(), mine);
    Sprite::SetLoader(nullptr);
}

// Stands in for a skeleton: a square around its object.
class GreenSquare : public Component, public MeshSource {
public:
    STORY_COMPONENT(GreenSquare)
    GreenSquare() = default;
    // Leaves the texture argument untouched, so the square is drawn in its vertex colour alone.
    bool BuildLocalMesh(MeshData& out, const Texture*&) override {
        out.AddQuad({-1, -1, 2, 2}, {0, 1, 0, 1});
        return true;
    }
};

// A source whose triangles name vertices it does not have.
class BrokenMesh : public Component, public MeshSource {
public:
    STORY_COMPONENT(BrokenMesh)
    BrokenMesh() = default;
    bool BuildLocalMesh(MeshData& out, const Texture*&) override {
        out.AddQuad({-1, -1, 2, 2}, {1, 0, 0, 1});
        out.indices.push_back(99);
        // Still reports success, so the renderer has to check the indices itself.
        return true;
    }
};

using MeshRendering = RenderFixture;

TEST_F(MeshRendering, AFaultyMeshIsLoggedAndSkipped) {
    GameObject* go = world().CreateGameObject("broken");
    go->AddComponent<BrokenMesh>();
    go->AddComponent<MeshRenderer>();
    AddSquare("fine", {3, 0, 0}, {0, 0, 1, 1});
    Log::ClearRecent();
    auto shot = Frame();
    // The quad's own triangles are sound, but one bad index drops the whole mesh. The blue square
    // shows that the rest of the frame goes on.
    ExpectColor(At(*shot, *camera_, {0, 0, 0}), Color::black());
    ExpectColor(At(*shot, *camera_, {3, 0, 0}), {0, 0, 1});
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_EQ(Log::Recent().back().level, LogLevel::Error);
}

TEST_F(MeshRendering, MeshRendererDrawsItsSourceWhereItsObjectIs) {
    GameObject* go = world().CreateGameObject("rig");
    go->AddComponent<GreenSquare>();
    auto* mr = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({3, 1, 0});
    go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The square runs from -1 to 1. Halved and moved by (3, 1) it covers 2.5 to 3.5 across and 0.5
    // to 1.5 up, and no frame has to be drawn first.
    EXPECT_EQ(mr->WorldBounds(), (Rect{2.5f, 0.5f, 1, 1}));
    auto shot = Frame();
    ExpectColor(At(*shot, *camera_, {3, 1, 0}), {0, 1, 0});
    ExpectColor(At(*shot, *camera_, {0, 0, 0}), Color::black());
    MeshData mesh;
    const Texture* tex = nullptr;
    // Without a source on its object the renderer has nothing to build and says so with false.
    EXPECT_FALSE(world().CreateGameObject("bare")->AddComponent<MeshRenderer>()->BuildWorldMesh(mesh, tex));
}

}  // namespace
}  // namespace engine::testing
