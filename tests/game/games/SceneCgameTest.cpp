// The bean game on a small scene of our own laid out as the real one: the
// bean templates with their looks and pieces, the bean parent, the test
// button, the machine and hint skeletons and the container. Lone beans, the
// stages that the third to fifth shakes force on, the pieces, the shake
// threshold, shakes while the beans fall, the idle request, and the second
// play with the return to the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Cgame.h"
#include "game/story/GameObjList.h"
#include "tests/game/story/StoryChapterStage.h"

namespace cgame_test {
namespace {

using Game::Scene_Cgame;

// The fixture builds the scene, waits until the beans have landed, and then shakes by calling the
// test button's handler or by feeding the accelerometer. Progress is read from Do_nums, which
// counts the shakes taken, and from obj_list, where beans have the keys 0 to 39 and states 1 to 4,
// and the pieces they leave take the keys from 40 on with states 5 and 6. Waits are bounded by a
// number of frames, so a play that hangs fails the test instead of blocking it.
constexpr int kReadyFrames = 4000;

class SceneCgameTest : public story_test::StoryChapterStage {
protected:
    // The scene, started and run until it takes shakes.
    Scene_Cgame& ReadyGame() {
        // Both ids start at the game's own scene, so a later change of ChangeSceneId shows that
        // the game asked to leave.
        Game::GameEntry::set_NowSceneId(Scene_Cgame::kSceneId);
        Game::GameEntry::set_ChangeSceneId(Scene_Cgame::kSceneId);
        root = world().CreateGameObject("scene_cgame");
        list = root->AddComponent<Game::GameObjList>();
        list->gameobjs.resize(11);
        engine::GameObject* templates = world().CreateGameObject("templates", root->transform());
        // Each look a picture of its own, so a bean's look tells its stage.
        auto texture = std::make_shared<engine::Texture>(4, 4, engine::Color::white());
        // Nine children are needed because the looks and pieces are taken by child position, the
        // highest being 8. They share one texture but each has its own sprite object, so comparing
        // sprite pointers tells them apart.
        for (int i = 0; i < 9; ++i)
            Sprite("look" + std::to_string(i), templates->transform())
                ->GetComponent<engine::SpriteRenderer>()
                ->set_sprite(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        list->Set_GameObj(Scene_Cgame::kBeanTemplates, templates);
        list->Set_GameObj(Scene_Cgame::kBeanParent, world().CreateGameObject("beans", root->transform()));
        list->Set_GameObj(Scene_Cgame::kTestBut, Sprite("testbut", root->transform()));
        list->Set_GameObj(Scene_Cgame::kContainer, Sprite("pingzi", root->transform()));
        for (int key = Scene_Cgame::kFirstMachinePart; key <= Scene_Cgame::kShakeHint; ++key)
            list->Set_GameObj(key, Skeleton("part" + std::to_string(key)));
        // Added last, when the list already holds the objects the game takes from it.
        game = root->AddComponent<Scene_Cgame>();
        EXPECT_TRUE(StepUntil([this] { return game->Can_wave(); }, kReadyFrames)) << "the beans never settled";
        return *game;
    }

    void TapTestButton() { game->testbut_click(list->Get_GameObj(Scene_Cgame::kTestBut), data_); }

    // A tap on the test button, run until the shake is over.
    void Shake() {
        const int before = game->Do_nums;
        TapTestButton();
        // DoActstate is also false after a tap that was ignored, so the higher Do_nums is what
        // proves the shake was taken. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(StepUntil([this, before] { return game->Do_nums > before && !game->DoActstate; }, 300))
            << "the shake was not taken";
    }

    // Every bean at stage 4 but those of `keys`, which go to `stage`.
    void OnlyLeft(const std::vector<int>& keys, int stage) {
        // Only the state number is written: pictures stay as they were and no pieces appear. Call
        // it before any piece exists, since pieces are in the same map and would be turned into
        // finished beans.
        for (auto& [key, bean] : game->obj_list)
            bean.state = std::find(keys.begin(), keys.end(), key) != keys.end() ? stage : Scene_Cgame::kLastStage;
    }

    // Counts over beans and pieces together, so states 5 and 6 give the number of each kind of
    // piece.
    int AtState(int state) const {
        return int(std::count_if(game->obj_list.begin(), game->obj_list.end(),
                                 [state](const auto& entry) { return entry.second.state == state; }));
    }

    std::shared_ptr<engine::Sprite> LookOf(int child) const {
        return list->Get_GameObj(Scene_Cgame::kBeanTemplates)
            ->transform()
            ->GetChild(child)
            ->gameObject()
            ->GetComponent<engine::SpriteRenderer>()
            ->sprite();
    }

    // The world owns these objects; the pointers are null until ReadyGame has run.
    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;
    Scene_Cgame* game = nullptr;

private:
    engine::GameObject* Sprite(const std::string& name, engine::Transform* parent) {
        engine::GameObject* obj = world().CreateGameObject(name, parent);
        obj->AddComponent<engine::SpriteRenderer>();
        return obj;
    }

    engine::GameObject* Skeleton(const std::string& name) {
        engine::GameObject* obj = world().CreateGameObject(name, root->transform());
        obj->AddComponent<engine::SkeletonAnimation>();
        return obj;
    }

    engine::PointerEventData data_;
};

TEST_F(SceneCgameTest, ShakesWhileTheBeansFallAreIgnoredAndAllFortyLandAtStageOne) {
    Scene_Cgame& g = ReadyGame();
    EXPECT_EQ(g.Do_nums, 0) << "nothing shook before the beans were in";
    // A second play drops its beans again; a tap while they fall does nothing.
    std::vector<std::any> again{std::string("cgame"), std::any(), std::any(1)};
    g.Success_callback(again);
    // Waiting for the first bean puts the tap in the middle of the drop, after the new play has
    // begun and before it takes shakes.
    ASSERT_TRUE(StepUntil([&g] { return g.creatObjstate && g.creatObjCounts > 0; }, kReadyFrames));
    TapTestButton();
    EXPECT_FALSE(g.DoActstate);
    ASSERT_TRUE(StepUntil([&g] { return g.Can_wave(); }, kReadyFrames));
    // Still zero after landing, so the early tap was dropped and not saved for later.
    EXPECT_EQ(g.Do_nums, 0);
    EXPECT_EQ(int(g.obj_list.size()), Scene_Cgame::kBeanCount);
    EXPECT_EQ(AtState(1), Scene_Cgame::kBeanCount);
    for (const auto& [key, bean] : g.obj_list) EXPECT_TRUE(bean.obj) << key;
}

TEST_F(SceneCgameTest, ALoneBeanAtAStageAdvancesOnEveryShakeAndLeavesTwoPiecesAtTheLast) {
    Scene_Cgame& g = ReadyGame();
    // The other 39 beans are set to the last stage by hand. Bean 7 then goes 1, 2, 3, 4 in three
    // shakes, and since it is past stage 1 by the third, the forced move of that shake is not what
    // carries it.
    OnlyLeft({7}, 1);
    for (int stage = 2; stage <= Scene_Cgame::kLastStage; ++stage) {
        Shake();
        EXPECT_EQ(g.obj_list[7].state, stage);
        EXPECT_EQ(g.obj_list[7].obj->GetComponent<engine::SpriteRenderer>()->sprite(),
                  LookOf(Scene_Cgame::kStageLook[stage - 1]));
    }
    EXPECT_EQ(AtState(5), 1);
    EXPECT_EQ(AtState(6), 1);
    const engine::Vector3 at = g.obj_list[7].obj->transform()->localPosition();
    // Only bean 7 reached the last stage through a shake, so its two pieces are the first to be
    // added and get the keys 40 and 41, matching entries 0 and 1 of kPieceLook.
    for (int key : {Scene_Cgame::kBeanCount, Scene_Cgame::kBeanCount + 1}) {
        ASSERT_TRUE(g.obj_list[key].obj) << key;
        EXPECT_EQ(g.obj_list[key].obj->GetComponent<engine::SpriteRenderer>()->sprite(),
                  LookOf(Scene_Cgame::kPieceLook[key - Scene_Cgame::kBeanCount]));
        EXPECT_NEAR((g.obj_list[key].obj->transform()->localPosition() - at).magnitude(), 0, 1e-4) << "beside the bean";
    }
    EXPECT_TRUE(StepUntil([&g] { return g.OkState; }, 60)) << "the pieces do not hold the play back";
}

TEST_F(SceneCgameTest, TheThirdFourthAndFifthShakesMoveEveryBeanOfStagesOneTwoAndThreeOn) {
    Scene_Cgame& g = ReadyGame();
    Shake();
    Shake();
    Shake();
    // The slowest possible bean is still at stage 1 after two shakes. The third forces it to 2,
    // the fourth to 3 and the fifth to 4, so five shakes finish every bean however the earlier
    // ones fell.
    EXPECT_EQ(AtState(1), 0);
    EXPECT_FALSE(g.OkState);
    Shake();
    EXPECT_EQ(AtState(1) + AtState(2), 0);
    Shake();
    EXPECT_EQ(g.BeansToGo(), 0);
    EXPECT_EQ(AtState(Scene_Cgame::kLastStage), Scene_Cgame::kBeanCount);
    EXPECT_EQ(AtState(5), Scene_Cgame::kBeanCount) << "each bean left one of each piece";
    EXPECT_EQ(AtState(6), Scene_Cgame::kBeanCount);
    EXPECT_TRUE(StepUntil([&g] { return g.OkState; }, 60));
    EXPECT_FALSE(g.Can_wave()) << "no shakes once the play is complete";
}

TEST_F(SceneCgameTest, TheAccelerometerShakesOnlyAboveTheThreshold) {
    struct Case {
        float jump;
        bool shakes;
    };
    Scene_Cgame& g = ReadyGame();
    engine::InputSystem* input = engine::InputSystem::current();
    ASSERT_NE(input, nullptr);
    // The limit lies between 0.99 and 1.01. The reading of -1.5 is larger in size but does not
    // shake, so the sign counts.
    for (const Case& c : {Case{0.99f, false}, Case{-1.5f, false}, Case{1.01f, true}}) {
        SCOPED_TRACE(c.jump);
        // Each case starts from the resting reading, held for a moment, so that the previous
        // case's value does not carry over.
        input->SetAcceleration({0, 0, -1});
        StepFor(0.1);
        const int before = g.Do_nums;
        input->SetAcceleration({0, c.jump, -1});
        StepFor(1.2);
        EXPECT_EQ(g.Do_nums > before, c.shakes);
    }
    // With the threshold raised to 2, a jump of 1.5 that would have passed before is refused, and
    // the total stays at the one shake from the last case.
    g.distance = 2;
    input->SetAcceleration({0, 0, -1});
    StepFor(0.1);
    input->SetAcceleration({0, 1.5f, -1});
    StepFor(1.2);
    EXPECT_EQ(g.Do_nums, 1) << "the scene's own threshold holds";
}

TEST_F(SceneCgameTest, TheShakeRequestComesBackAfterFourteenQuietSecondsAndEveryShakeRestartsTheWait) {
    constexpr int kShakeRequest = 1066;
    ReadyGame();
    StepFor(3);  // xiong's wave, after which the wait starts
    Mark();
    StepFor(12);
    Shake();
    // Over 24 s have passed since the wait began, but only about 12 since the shake. The next 2.5
    // s bring that to about 14.5, just past the 14 s limit.
    StepFor(12);
    EXPECT_TRUE(PlayTimes("PlotSounds", kShakeRequest).empty()) << "the shake restarted the wait";
    StepFor(2.5);
    EXPECT_EQ(PlayTimes("PlotSounds", kShakeRequest).size(), 1u);
    EXPECT_TRUE(list->Get_GameObj(Scene_Cgame::kShakeHint)->activeSelf()) << "the hint shows with the request";
    StepFor(3.5);
    EXPECT_FALSE(list->Get_GameObj(Scene_Cgame::kShakeHint)->activeSelf()) << "for 3 s";
}

TEST_F(SceneCgameTest, AWonPlayRecordsTheWinAndTheSecondPlayReturnsToTheStory) {
    // The story state is shared between tests, so a win recorded earlier must be cleared for the
    // GameBack below to mean this play.
    Game::SettingCon::init()->ResetStoryState();
    Scene_Cgame& g = ReadyGame();
    // Five shakes are enough for any play, because the third to fifth push the slowest beans to
    // the last stage.
    for (int i = 0; i < 5; ++i) Shake();
    EXPECT_TRUE(StepUntil([] { return Game::SettingCon::init()->storycstate() == Game::Constant::StoryState::GameBack; },
                          kReadyFrames));
    std::vector<std::any> again{std::string("cgame"), std::any(), std::any(1)};
    g.Success_callback(again);
    // Can_wave alone does not say which play is ready, so gamenums is checked with it.
    ASSERT_TRUE(StepUntil([&g] { return g.gamenums == 2 && g.Can_wave(); }, kReadyFrames)) << "a second play";
    EXPECT_EQ(g.Do_nums, 0);
    EXPECT_EQ(AtState(1), Scene_Cgame::kBeanCount) << "forty fresh beans";
    std::vector<std::any> done{std::string("cgame"), std::any(), std::any(2)};
    g.Success_callback(done);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), Scene_Cgame::kStorySceneId);
}

}  // namespace
}  // namespace cgame_test
