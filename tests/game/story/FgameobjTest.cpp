/*
 * Tests an item that glides down a lane of fixed points, reports a miss through its FgameCon
 * callback and hides itself at the end. SetAni launches the glide and may be called again to start
 * over. The timed tests step a world with a chosen frame length, so the results must hold whatever
 * the frame rate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/story/Fgameobj.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

using story_test::StoryWorldScene;

// An item with its sprite and a record of the tips it asked for. The callback keeps a pointer to
// this struct, so a Fruit must not be copied or moved and must stay alive while its item can still
// call back.
struct Fruit {
    explicit Fruit(StoryWorldScene& scene, int lane) {
        engine::GameObject* go = scene.world().CreateGameObject("fruit");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        item = go->AddComponent<Game::Fgameobj>();
        item->type = lane;
        item->FgameCon = [this](engine::GameObject* obj, int tip) {
            tips.push_back(tip);
            // The tip becomes a child of the item, which lets a test check that a relaunch clears
            // it away.
            scene_->world().CreateGameObject("tip", obj->transform());
        };
        scene_ = &scene;
    }
    engine::GameObject* go() const { return item->gameObject(); }
    engine::SpriteRenderer* sprite;
    Game::Fgameobj* item;
    std::vector<int> tips;
    StoryWorldScene* scene_;
};

TEST(Fgameobj, LanesMirrorEachOtherAndAnUnknownLaneStaysAtTheOrigin) {
    const auto left = Game::Fgameobj::PathFor(1);
    const auto right = Game::Fgameobj::PathFor(2);
    ASSERT_EQ(left.size(), 11u);
    ASSERT_EQ(right.size(), 11u);
    EXPECT_EQ(left.front(), (engine::Vector3{-6.15f, 0.64f, 0}));
    EXPECT_EQ(right[7], (engine::Vector3{3.478f, -1.946f, 0}));
    EXPECT_EQ(left.back(), (engine::Vector3{0, -10, 0}));
    for (const engine::Vector3& p : Game::Fgameobj::PathFor(5)) EXPECT_EQ(p, (engine::Vector3{0, 0, 0}));
    // The loop stops one short of the end because the last point, at y = -10, is the one meant to
    // lie below the line.
    for (const auto& path : {left, right})
        for (size_t i = 0; i + 1 < path.size(); ++i)
            EXPECT_GE(path[i].y, Game::Fgameobj::kMissedBelowY) << "only the last point lies below the catch line";
}

// The glide runs at an even speed, so the long drop after the catch line
// starts about 4.5 s in; the missed tip comes once, and the item hides at 8 s.
TEST(Fgameobj, GlidesDownItsLaneAndMarksAMissOncePerLaunch) {
    for (double frame : story_test::kFrameLengths) {
        StoryWorldScene scene(frame);
        Fruit fruit(scene, 2);
        // This step lets the component start before the launch; the 0.8 scale is already in place
        // by then.
        scene.engine().Step();
        EXPECT_FLOAT_EQ(fruit.go()->transform()->localScale().x, 0.8f);
        fruit.item->SetAni();
        EXPECT_EQ(fruit.go()->transform()->localPosition(), (engine::Vector3{6.15f, 0.64f, 0}));
        scene.StepFor(4);
        EXPECT_GT(fruit.go()->transform()->localPosition().y, Game::Fgameobj::kMissedBelowY) << frame;
        EXPECT_TRUE(fruit.tips.empty()) << frame;
        EXPECT_EQ(fruit.sprite->material()->shaderName(), "Sprites/Default");
        scene.StepFor(3);
        EXPECT_TRUE(fruit.go()->activeSelf());
        // This brings the total to 4 + 3 + 1 = 8 s. The extra step after it allows for a hide that
        // falls due on the next frame.
        scene.StepFor(1);
        scene.engine().Step();
        EXPECT_FALSE(fruit.go()->activeSelf()) << frame;
        const bool sawTheMiss = !fruit.tips.empty();
        // With frames of a second or more the item may pass the catch line and finish between two
        // looks, so the tip is required only for shorter frames.
        if (frame < 1) {
            EXPECT_EQ(fruit.tips, std::vector<int>{3}) << frame;
            EXPECT_EQ(fruit.sprite->material()->shaderName(), "Sprites/Gray");
        }
        if (!sawTheMiss) continue;
        // The sprite is faded by hand so that the relaunch has an alpha to restore.
        fruit.sprite->set_color({1, 1, 1, 0.3f});
        fruit.item->SetAni();
        scene.engine().Step();
        EXPECT_EQ(fruit.sprite->material()->shaderName(), "Sprites/Default") << "a relaunch looks normal again";
        EXPECT_FLOAT_EQ(fruit.sprite->color().a, 1);
        EXPECT_EQ(fruit.go()->transform()->childCount(), 0) << "no left-over tip";
        EXPECT_FALSE(fruit.item->ishowtips);
        EXPECT_TRUE(fruit.go()->activeSelf());
    }
}

TEST(Fgameobj, ARelaunchMidGlideStartsOverAndIsNotCutShortByTheOldGlide) {
    StoryWorldScene scene(0.1);
    Fruit fruit(scene, 1);
    scene.engine().Step();
    fruit.item->SetAni();
    scene.StepFor(4);
    fruit.item->SetAni();
    EXPECT_EQ(fruit.go()->transform()->localPosition(), (engine::Vector3{-6.15f, 0.64f, 0}));
    // By now 4 + 5 = 9 s have passed since the first launch, beyond its 8 s end, but only 5 s
    // since the second. A leftover of the first glide would have hidden the item.
    scene.StepFor(5);
    EXPECT_TRUE(fruit.go()->activeSelf());
}

}  // namespace
