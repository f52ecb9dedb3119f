/*
 * Exercises four small scene components, each in a bare StoryWorldScene of its own instead of the
 * booted game. A test builds its objects, gives them the renderers or colliders the component will
 * look for, adds the component last and then checks its public state, the sprite's material or the
 * taps it passed on. Time moves only when a test steps the scene, which lets the tween test name
 * the exact frame on which something must happen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "game/story/MaskComponent.h"
#include "game/story/ObjButton.h"
#include "game/story/ParticleLayer.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

using story_test::StoryWorldScene;

// The list starts with two slots, the second holding null, and an empty slot is still a valid
// position. Positions -1 and 2 lie outside: reading there gives null and writing there is dropped,
// so the size is still 2 after three writes of which only the one at 1 counts.
TEST(GameObjList, AddressesItsObjectsByPositionAndIgnoresOthers) {
    StoryWorldScene scene;
    auto* list = scene.world().CreateGameObject("scene")->AddComponent<Game::GameObjList>();
    engine::GameObject* a = scene.world().CreateGameObject("a");
    engine::GameObject* b = scene.world().CreateGameObject("b");
    list->gameobjs = {a, nullptr};
    EXPECT_EQ(list->Get_GameObj(0), a);
    EXPECT_EQ(list->Get_GameObj(-1), nullptr);
    EXPECT_EQ(list->Get_GameObj(2), nullptr);
    list->Set_GameObj(1, b);
    list->Set_GameObj(2, a);
    list->Set_GameObj(-1, a);
    EXPECT_EQ(list->Get_GameObj(1), b);
    EXPECT_EQ(list->gameobjs.size(), 2u);
    scene.world().DestroyImmediate(b);
    EXPECT_EQ(list->Get_GameObj(1), nullptr) << "a destroyed object reads as nothing";
}

// Every frame's radius as written into the mask material, with the callback count.
TEST(MaskComponent, SetvalWritesTheStartNextFrameAndCallsBackOnceAtTheEnd) {
    // The steps add up to the tween's 2 s whatever the frame length. With a 0.1 s frame, one step
    // shows the start value, StepFor(1.8) brings the time to 1.9 s with no callback yet, and the
    // next step reaches 2.0 s. The end value is read one further step after the callback.
    for (double frame : story_test::kFrameLengths) {
        StoryWorldScene scene(frame);
        engine::GameObject* go = scene.world().CreateGameObject("mask");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        auto* mask = go->AddComponent<Game::MaskComponent>();
        scene.engine().Step();
        int calls = 0;
        mask->Setval(0.45f, 0.52f, 2, [&calls] { ++calls; });
        scene.engine().Step();
        EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_Radius"), 0.45f) << frame;
        EXPECT_TRUE(mask->_state);
        scene.StepFor(2 - 2 * frame);
        EXPECT_EQ(calls, 0) << frame;
        scene.engine().Step();
        EXPECT_EQ(calls, 1) << "the tween lands at 2 s" << frame;
        scene.engine().Step();
        EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_Radius"), 0.52f) << frame;
        EXPECT_EQ(calls, 1) << frame;
        EXPECT_FALSE(mask->_state);
        // Another second goes by so that a tween that repeated, or a callback that was not dropped
        // after its first use, would push the count past 1.
        scene.StepFor(1);
        EXPECT_EQ(calls, 1);
    }
}

TEST(ObjButton, GreysWhenDisabledAndTakesTapsThroughItsListener) {
    StoryWorldScene scene;
    engine::GameObject* go = scene.world().CreateGameObject("button");
    go->transform()->SetPosition({2, 1, 0});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<engine::BoxCollider2D>();
    auto* button = go->AddComponent<Game::ObjButton>();
    std::vector<engine::GameObject*> taps;
    // The handler goes on the listener of the button's own object, the one whose tap the component
    // answers for. It records which object was tapped, so the last check covers the target as well
    // as the number of taps.
    Game::EventTriggerListener::GetListener(button->obj())->onPointerClick +=
        [&taps](engine::GameObject* tapped, engine::PointerEventData&) { taps.push_back(tapped); };

    button->set_enable(false);
    EXPECT_EQ(sprite->material()->shaderName(), "Sprites/Gray");
    button->set_enable(true);
    EXPECT_TRUE(button->enable());
    EXPECT_EQ(sprite->material()->shaderName(), "Sprites/Default");

    scene.engine().Step();
    // Input takes screen pixels, so the world point goes through the camera first. Press and
    // release happen at the same pixel in separate frames. The second pair lands at (-4, -2), 6
    // units left of and 3 below the button at (2, 1), and must add nothing to the list.
    const engine::Vector3 screen = scene.camera->WorldToScreenPoint({2, 1, 0});
    scene.input().PointerDown(0, {screen.x, screen.y});
    scene.engine().Step();
    scene.input().PointerUp(0, {screen.x, screen.y});
    scene.engine().Step();
    const engine::Vector3 away = scene.camera->WorldToScreenPoint({-4, -2, 0});
    scene.input().PointerDown(0, {away.x, away.y});
    scene.engine().Step();
    scene.input().PointerUp(0, {away.x, away.y});
    scene.engine().Step();
    EXPECT_EQ(taps, std::vector<engine::GameObject*>{go}) << "one tap on the button, none beside it";
}

TEST(ParticleLayer, GivesEveryRendererOfTheEffectItsOwnMaterialOnTop) {
    StoryWorldScene scene;
    // Four objects share this material, three in the effect's tree and one outside it. The outside
    // one must still hold the shared pointer at the end, which shows that the component reaches no
    // further than its own descendants.
    auto shared = std::make_shared<engine::Material>("Sprites/Default");
    engine::GameObject* effect = scene.world().CreateGameObject("effect");
    engine::GameObject* spark = scene.world().CreateGameObject("spark", effect->transform());
    engine::GameObject* ember = scene.world().CreateGameObject("ember", spark->transform());
    engine::GameObject* plain = scene.world().CreateGameObject("plain", effect->transform());
    for (engine::GameObject* go : {effect, spark, ember})
        go->AddComponent<engine::SpriteRenderer>()->set_sharedMaterial(shared);
    auto* untouched = plain->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* other = scene.world().CreateGameObject("other effect");
    other->AddComponent<engine::SpriteRenderer>()->set_sharedMaterial(shared);

    auto* layer = effect->AddComponent<Game::ParticleLayer>();
    // The tree has four renderers but only three entries are expected, because the one on the
    // default material is skipped. The check stops the test on a mismatch, since materials()[0]
    // below would read past the end of an empty list.
    ASSERT_EQ(layer->materials().size(), 3u);
    for (engine::GameObject* go : {effect, spark, ember}) {
        auto* renderer = go->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(renderer->sortingOrder, Game::ParticleLayer::kEffectSortingOrder) << go->name();
        EXPECT_NE(renderer->sharedMaterial(), shared.get()) << go->name();
    }
    EXPECT_EQ(layer->materials()[0].get(), spark->GetComponent<engine::SpriteRenderer>()->sharedMaterial())
        << "descendants first, the effect's own renderer last";
    EXPECT_EQ(untouched->sortingOrder, 0) << "a renderer on the default material is left alone";
    EXPECT_EQ(other->GetComponent<engine::SpriteRenderer>()->sharedMaterial(), shared.get());
}

}  // namespace
