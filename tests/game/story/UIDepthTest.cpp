/*
 * Checks that UIDepth lifts an object by giving what it draws a material copy with its own render
 * queue, leaving shared materials as they were. Each test builds a world or UI scene, adds the
 * component with its order and kind, and steps the engine, since the lift happens on a step and
 * not when the component is added. The results are read from the drawing materials, from rendered
 * pixels or from the log. The world kind reaches renderers down the hierarchy, while the UI kind
 * touches only the object's own graphic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/story/UIDepth.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/story/StoryUIScene.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::SpriteRenderer;
using story_test::StoryUIScene;
using story_test::StoryWorldScene;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
constexpr int kDefaultQueue = engine::Shader::kTransparentQueue;

// A square two world units wide in `color`, drawn with `material` when given.
SpriteRenderer* Square(engine::World& world, const char* name, engine::Transform* parent, Color color,
                       std::shared_ptr<Material> material = nullptr) {
    auto* sprite = world.CreateGameObject(name, parent)->AddComponent<SpriteRenderer>();
    // White, so that the tint alone decides the colour a pixel test reads.
    auto texture = std::make_shared<engine::Texture>(4, 4, Color::white());
    // Four pixels at 2 pixels per unit give the width of two units, and the middle pivot centres
    // the square on its object.
    sprite->set_sprite(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2));
    sprite->set_color(color);
    if (material) sprite->set_sharedMaterial(std::move(material));
    return sprite;
}

Game::UIDepth* AddDepth(GameObject* go, int order, bool isUI) {
    auto* depth = go->AddComponent<Game::UIDepth>();
    // The fields are set after AddComponent, so they must be in place before the first Step, when
    // the component uses them.
    depth->order = order;
    depth->isUI = isUI;
    return depth;
}

Color PixelAt(engine::Engine& e, engine::Vector2 screen) {
    auto* render = e.GetSystem<engine::RenderSystem>();
    // Renders without stepping the engine, which lets a test look at the picture before the
    // component has acted.
    render->RenderFrame(e.world());
    return render->CaptureScreen()->GetPixel(int(screen.x), int(screen.y));
}

// The tolerance of 0.02 is about 5 steps of an 8-bit channel. Alpha is not compared.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

TEST(UIDepth, EveryRendererOfTheEffectGetsItsOwnCopyInTheQueue) {
    StoryWorldScene scene;
    engine::World& world = scene.world();
    auto shared = std::make_shared<Material>("Custom/Mask");
    shared->SetFloat("_Radius", 0.4f);
    SpriteRenderer* root = Square(world, "effect", nullptr, kRed, shared);
    SpriteRenderer* child = Square(world, "spark", root->transform(), kRed, shared);
    // Has no material of its own choice, so the lift must also work on a renderer's default one,
    // two levels down.
    SpriteRenderer* grandchild = Square(world, "glow", child->transform(), kRed);
    SpriteRenderer* hidden = Square(world, "later", root->transform(), kRed, shared);
    // Inactive before the first step, so the search for renderers has to include hidden children;
    // otherwise this one would show up later in the wrong queue.
    hidden->gameObject()->SetActive(false);
    // Outside the effect but using the same material: it would move too if the queue were set on
    // the shared material and not on a copy.
    SpriteRenderer* bystander = Square(world, "other effect", nullptr, kRed, shared);
    AddDepth(root->gameObject(), 3100, false);
    scene.engine().Step();

    for (SpriteRenderer* r : {root, child, grandchild, hidden}) {
        SCOPED_TRACE(r->name());
        EXPECT_EQ(r->drawingMaterial().renderQueue(), 3100);
        EXPECT_NE(r->sharedMaterial(), shared.get());
    }
    EXPECT_NE(root->sharedMaterial(), child->sharedMaterial()) << "one copy for each renderer";
    EXPECT_EQ(child->drawingMaterial().shaderName(), "Custom/Mask") << "the copy keeps the look";
    EXPECT_FLOAT_EQ(child->drawingMaterial().GetFloat("_Radius"), 0.4f);
    EXPECT_EQ(shared->renderQueue(), kDefaultQueue);
    EXPECT_EQ(bystander->sharedMaterial(), shared.get());
    EXPECT_EQ(bystander->drawingMaterial().renderQueue(), kDefaultQueue);
}

TEST(UIDepth, TheUIPathGivesOnlyTheGraphicACopyInTheQueue) {
    StoryUIScene scene;
    GameObject* box = scene.Box("image", {640, 360});
    auto* image = box->GetComponent<engine::Image>();
    auto shared = std::make_shared<Material>("UI/Default");
    image->set_material(shared);
    GameObject* other = scene.Box("other image", {100, 100});
    other->GetComponent<engine::Image>()->set_material(shared);
    // A renderer under the lifted image, which the world kind would lift and the UI kind must
    // leave in the default queue.
    SpriteRenderer* child = Square(scene.world(), "child sprite", box->transform(), kRed);
    AddDepth(box, 3200, true);
    scene.engine().Step();

    EXPECT_EQ(image->drawingMaterial().renderQueue(), 3200);
    EXPECT_EQ(image->drawingMaterial().shaderName(), "UI/Default");
    EXPECT_EQ(shared->renderQueue(), kDefaultQueue);
    // Compares addresses: the other image still draws with the shared material itself, not with an
    // equal copy.
    EXPECT_EQ(&other->GetComponent<engine::Image>()->drawingMaterial(), shared.get());
    EXPECT_EQ(child->drawingMaterial().renderQueue(), kDefaultQueue);
}

// The effect in a pixel: before it starts the later, higher-ordered cover
// shows; once it starts the lifted object draws over it.
TEST(UIDepth, TheLiftedObjectDrawsOverWhatCoveredIt) {
    {
        StoryWorldScene scene;
        GameObject* effect = scene.world().CreateGameObject("effect");
        // The renderer sits on a child and the effect object has none, so the lift has to come
        // through the hierarchy.
        Square(scene.world(), "spark", effect->transform(), kRed);
        // Both squares lie at the origin. The sorting order of 10 puts the cover on top while the
        // queues are equal, and a higher queue then outranks it.
        Square(scene.world(), "cover", nullptr, kBlue)->sortingOrder = 10;
        AddDepth(effect, 3001, false);
        const engine::Vector3 centre = scene.camera->WorldToScreenPoint({0, 0, 0});
        ExpectColor(PixelAt(scene.engine(), {centre.x, centre.y}), kBlue);
        scene.engine().Step();
        ExpectColor(PixelAt(scene.engine(), {centre.x, centre.y}), kRed);
    }
    {
        StoryUIScene scene;
        GameObject* lifted = scene.Box("lifted", {640, 360});
        lifted->GetComponent<engine::Image>()->set_color(kRed);
        // Same place as the first box but a later sibling, so the canvas draws it on top until the
        // queue changes.
        scene.Box("cover", {640, 360})->GetComponent<engine::Image>()->set_color(kBlue);
        AddDepth(lifted, 3001, true);
        ExpectColor(PixelAt(scene.engine(), {640, 360}), kBlue);
        scene.engine().Step();
        ExpectColor(PixelAt(scene.engine(), {640, 360}), kRed);
    }
}

TEST(UIDepth, NothingToLiftIsLoggedAndLeftAlone) {
    for (bool isUI : {true, false}) {
        SCOPED_TRACE(isUI);
        StoryWorldScene scene;
        framework_test::LogCapture log;
        // The object has neither a graphic nor a renderer, so both kinds end in the warning, which
        // names the object.
        AddDepth(scene.world().CreateGameObject("empty"), 3100, isUI);
        scene.engine().Step();
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "UIDepth on 'empty'"));
    }
}

TEST(UIDepth, APrefabSetsTheQueueAndTheKind) {
    StoryWorldScene scene;
    std::string error;
    // The sprite's queue tests both fields at once: 3300 comes from "order", and the UI kind would
    // look for a graphic, which this object lacks.
    GameObject* prefab = engine::PrefabReader::Read(scene.world(), R"({"name": "effect", "components": [
        {"type": "SpriteRenderer"}, {"type": "UIDepth", "fields": {"order": 3300, "isUI": false}}]})",
                                                    "effect.prefab", error);
    // Stops here with the reader's message, since the next line dereferences the prefab.
    ASSERT_NE(prefab, nullptr) << error;
    GameObject* effect = scene.world().Instantiate(*prefab);
    scene.engine().Step();
    EXPECT_EQ(effect->GetComponent<SpriteRenderer>()->drawingMaterial().renderQueue(), 3300);
}

}  // namespace
