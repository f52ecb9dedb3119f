// Chapter D's script on a small scene of our own with the real narrator,
// friends and drawing screen: the drawing that brings five treats out at
// once, the bud that turns into a flower, the two props that answer two ways
// in turn, its story states, the picture that slides in beside yang, the
// bubble that breathes in and out, and the parade of eighteen food pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/platform/Plantform.h"
#include "game/scenes/Scene_D.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/story/ChapterSceneStage.h"

namespace story_test {
namespace {

using Game::Scene_D;
namespace StoryState = Game::Constant::StoryState;

// Waits below add a few of these frames to the nominal time, so a timer that ends right on a
// boundary has surely fired before the check. For example kTap + 2 * kFrame steps about 0.53 s for
// a 0.5 s tap.
constexpr double kFrame = 1.0 / 60;
constexpr int kChapterD = 10;
constexpr float kEntrance = 4;
constexpr float kTap = 0.5f;
constexpr int kDrawnSound = 1059;

// A prop with every animation chapter D names; its second is the drawn look.
std::string PropSkeleton(float entrance) {
    // Only names and lengths matter here: the skin is empty, so nothing is drawn. The order
    // counts, because "drawn" has to stay second, and the two 0.5 s taps must stay equal to kTap,
    // or the waits after a tap would end too early.
    return R"({"skins": {"default": {}}, "animations": [{"name": "ruchang", "duration": )" + std::to_string(entrance) +
           R"(}, {"name": "drawn", "duration": 1}, {"name": "idle", "duration": 1}, {"name": "idle2", "duration": 1},
           {"name": "idle3", "duration": 1}, {"name": "touch", "duration": 0.5}, {"name": "touch2", "duration": 0.5},
           {"name": "xi", "duration": 1}, {"name": "hu", "duration": 1}]})";
}

// Chapter D's scene root with props at positions 1 to 17 and 21, the
// parade's picture and container at 25 and 26 and the sliding picture at 27.
class SceneDTest : public ChapterSceneStage<Scene_D> {
protected:
    // The sliding picture's position is passed last because it is the highest one this scene
    // fills. A prop or piece added beyond it needs a new value here.
    SceneDTest() : ChapterSceneStage(kChapterD, "scene_d", &Game::SettingCon::set_storydstate, Scene_D::kPlot003Image) {}

    std::string Prop(int position) const override {
        // An empty string means the position gets no skeleton. That leaves out the gaps and the
        // pieces AddPieces builds, while the bubble lies past the last animated prop and still
        // needs one.
        if (position > Scene_D::kLastAnimated && position != Scene_D::kPaopao) return {};
        return PropSkeleton(position == Scene_D::kBottomKey ? kEntrance + 1 : kEntrance);
    }
    void AddPieces(engine::GameObject& root, Game::GameObjList& list) override {
        for (int position : {Scene_D::kImage09, Scene_D::kList, Scene_D::kPlot003Image}) {
            engine::GameObject* piece = world().CreateGameObject("piece" + std::to_string(position), root.transform());
            // The list object gets no renderer, since the parade only uses it as the moving parent
            // of its food pictures. The other two are faded and checked through their sprites, so
            // they must have one.
            if (position != Scene_D::kList) piece->AddComponent<engine::SpriteRenderer>();
            list.Set_GameObj(position, piece);
        }
    }

    // The count runs over the whole host call log and not from the last Mark, so a test has to
    // read it before and after a tap and compare. Each matching call adds one, since the condition
    // is a bool.
    int InteractionEvents() const {
        int n = 0;
        for (const Game::HostCall& call : Game::GameEntry::plantform()->sdk()->hostCalls().Since(0))
            n += call.call == "AdjustEvent" && call.key == "Interactivescene_click";
        return n;
    }
};

TEST_F(SceneDTest, TheIceCreamsDrawingBringsOutItsFiveTreatsAtOnceEachLoopingItsIdle) {
    Scene_D& d = Enter(StoryState::ReStart);
    StepFor(kEntrance);
    // The treats must still be hidden once the entrances are over. Without this check the test
    // would also pass if they had been visible from the start.
    for (int key : Scene_D::kChain) EXPECT_FALSE(Shown(key)) << key;
    Mark();
    Drawn(Scene_D::kChainStart);
    EXPECT_EQ(Playing(Scene_D::kChainStart), "idle2 looped");
    for (int key : Scene_D::kChain) {
        EXPECT_TRUE(Shown(key)) << key;
        EXPECT_EQ(Playing(key), "idle looped") << key;
    }
    // The list is ordered by hint target and not by key. Key 5 sits at index 3, while keys 2, 4
    // and 3 sit at 0, 1 and 2, as the drawing cases further down show.
    EXPECT_EQ(d.stateList, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(PlaysOf("Sounds", kDrawnSound), 1);
    EXPECT_TRUE(d.Do_startcheck) << "the hints go on until the fourth drawing";
}

TEST_F(SceneDTest, TheBudsDrawingHidesItAndBringsOutTheFlowerWhichTheFinishedLookKeeps) {
    Scene_D& d = Enter(StoryState::ReStart);
    StepFor(kEntrance);
    EXPECT_FALSE(Shown(Scene_D::kChangedInto));
    Drawn(Scene_D::kChanging);
    EXPECT_FALSE(Shown(Scene_D::kChanging));
    EXPECT_TRUE(Shown(Scene_D::kChangedInto));
    EXPECT_EQ(Playing(Scene_D::kChangedInto), "touch");
    EXPECT_EQ(d.stateList[0], 1);
    // The first scene is taken away before the second is entered, so the finished look is built
    // from its own state and not beside the objects of the first run.
    world().DestroyImmediate(d.gameObject());

    Enter(StoryState::ShowAll);
    EXPECT_FALSE(Shown(Scene_D::kChanging));
    // The bud counts as drawn although it is hidden. Its record and its visibility are separate,
    // so code that looks for finished pictures must read the state and not whether the object is
    // active.
    EXPECT_EQ(RecordOf(Scene_D::kChanging).state, 1);
    EXPECT_EQ(Playing(Scene_D::kChangedInto), "idle looped");
}

TEST_F(SceneDTest, TheOtherTwoDrawingsPlayTheirTapAndOnlyTheFourthStartsTheStorySixSecondsLater) {
    Scene_D& d = Enter(StoryState::ReStart);
    StepFor(kEntrance);
    struct Case {
        int key;
        int hintTarget;
    };
    // Three of the four drawings are made in an order that follows neither the keys nor the hint
    // targets, so the test fails if the script relies on a fixed sequence.
    for (const Case& c : {Case{3, 2}, Case{4, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.key);
        Drawn(c.key);
        EXPECT_EQ(RecordOf(c.key).state, 1);
        EXPECT_EQ(d.stateList[size_t(c.hintTarget)], 1);
        // The bud is hidden by its own drawing, so its tap animation is checked on the flower in
        // another test and not here.
        if (c.key != Scene_D::kChanging) {
            EXPECT_EQ(Playing(c.key), "touch");
        }
        EXPECT_TRUE(d.Do_startcheck);
    }
    for (int key : d.showitem)
        if (key != Scene_D::kBottomKey) {
            EXPECT_FALSE(Shown(key)) << key;
        }

    Drawn(Scene_D::kChainStart);
    Drawn(Scene_D::kChainStart);  // a late second callback for the same picture counts nothing
    // Three drawings in the loop and one here make 4. Had the repeated callback counted, this
    // would read 5, and the story could start a second time.
    EXPECT_EQ(d.drawoknums, 4);
    EXPECT_FALSE(d.Do_startcheck);
    for (int key : d.showitem) EXPECT_EQ(Playing(key), "ruchang") << "the rest of the town enters: " << key;
    Mark();
    StepFor(kEntrance + 2 * kFrame);
    EXPECT_EQ(Playing(6), "ruchang") << "the town's props keep their entrance's last pose";
    // Together with the step above this comes to 6 s and six frames, about 6.1 s after the fourth
    // drawing. Mark stands right after that drawing, so the one play counted lies within this
    // span.
    StepFor(6 - kEntrance + 4 * kFrame);
    EXPECT_EQ(PlaysOf("PlotSounds", 1078), 1) << "the camera tour starts once, 6 s after the fourth drawing";
}

TEST_F(SceneDTest, AnUntracedPictureOpensItsOwnTemplate) {
    Enter(StoryState::ReStart);
    struct Case {
        int key;
        const char* picture;
    };
    for (const Case& c : {Case{2, "dpic1"}, Case{3, "dpic2"}, Case{4, "dpic3"}, Case{5, "dpic4"}}) {
        SCOPED_TRACE(c.key);
        Tap(c.key);
        EXPECT_FALSE(RecordOf(c.key).isClick);
        // The limit is in frames, so the screen has 120 / 60 = 2 s to open and, below, 300 / 60 =
        // 5 s to close.
        ASSERT_TRUE(StepUntil([this] { return Visible("Drawui"); }, 120));
        // The fifth entry of the screen's data is the template name. The cast asks for exactly
        // std::string and throws if the script stored a plain character pointer instead.
        EXPECT_EQ(std::any_cast<std::string>(Game::DrawuiCon::Inst->op_udata[4]), c.picture);
        // Closing without a drawing leaves the picture untraced, and waiting until the screen is
        // gone gives the next case a clear start.
        Game::DrawuiCon::Inst->close_bun_click();
        ASSERT_TRUE(StepUntil([this] { return !Visible("Drawui"); }, 300));
    }
}

TEST_F(SceneDTest, EachPropAnswersItsTapWithItsSoundAndGoesBackToItsLoop) {
    struct Case {
        int key;
        int sound;  // 0: none
        const char* loop;
    };
    Enter(StoryState::ShowAll);
    // Key 3 returns to "idle2" because it is a drawn picture, while the others use "idle". Keys 4
    // and 5 are missing as they alternate and have their own test, and key 2 is hidden in the
    // finished town.
    const Case taps[] = {{1, 0, "idle looped"},     {3, 1082, "idle2 looped"}, {6, 1092, "idle looped"},
                         {7, 1095, "idle looped"},  {8, 1096, "idle looped"},  {9, 1098, "idle looped"},
                         {10, 1081, "idle looped"}, {13, 1083, "idle looped"}, {11, 1074, "idle looped"},
                         {16, 1074, "idle looped"}, {17, 1074, "idle looped"}};
    for (const Case& c : taps) {
        SCOPED_TRACE(c.key);
        Mark();
        const int events = InteractionEvents();
        Tap(c.key);
        EXPECT_EQ(Playing(c.key), "touch");
        EXPECT_EQ(InteractionEvents(), events + 1) << "every tap is counted, also a silent one";
        // This counts plays of any effect, so a silent prop must start none and the others exactly
        // one. The check below then makes sure it is the right one.
        EXPECT_EQ(PlaysFrom("Sounds"), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(PlaysOf("Sounds", c.sound), 1);
        }
        StepFor(kTap + 2 * kFrame);
        EXPECT_EQ(Playing(c.key), c.loop);
        EXPECT_FALSE(RecordOf(c.key).isClick);
    }
}

TEST_F(SceneDTest, TheStrawberryAndTheIceCreamAnswerTwoWaysInTurn) {
    struct Case {
        int key;
        const char* tap;
        int sound;
        const char* loop;
    };
    Enter(StoryState::ShowAll);
    // The strawberry enters on "idle3" and the ice cream on "idle2", so each tap leads to the
    // other loop. For key 4 "touch" ends in "idle2" and "touch2" in "idle3"; for key 5 the pairs
    // are crossed, and both taps share one sound.
    const Case taps[] = {{4, "touch", 1080, "idle2 looped"}, {4, "touch2", 1093, "idle3 looped"},
                         {4, "touch", 1080, "idle2 looped"}, {5, "touch", 1087, "idle3 looped"},
                         {5, "touch2", 1087, "idle2 looped"}, {5, "touch", 1087, "idle3 looped"}};
    for (const Case& c : taps) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.tap);
        Mark();
        Tap(c.key);
        // No time passes between the two taps. If the second one got through, the animation would
        // already be the other variant and the sound count would be too high.
        Tap(c.key);  // a tap while the last one plays is ignored
        EXPECT_EQ(Playing(c.key), c.tap);
        EXPECT_EQ(PlaysOf("Sounds", c.sound), 1);
        StepFor(kTap + 2 * kFrame);
        EXPECT_EQ(Playing(c.key), c.loop);
    }
}

TEST_F(SceneDTest, EachStoryStateShowsTheFinishedTownAndWritesTheNextState) {
    struct Case {
        int entered;
        int stored;
        int firstVoice;  // 0: none
    };
    // A return from the finished game stores ShowAll, ShowAll stores ReStart, and a game left
    // early stores itself again, so that state stays until something else replaces it.
    for (const Case& c : {Case{StoryState::GameBack, StoryState::ShowAll, 1090}, Case{StoryState::ShowAll, StoryState::ReStart, 0},
                          Case{StoryState::GameBack_Er, StoryState::GameBack_Er, 1085}}) {
        SCOPED_TRACE(c.entered);
        Scene_D& d = Enter(c.entered);
        EXPECT_EQ(Game::SettingCon::init()->storydstate(), c.stored);
        // The loop covers every record, the hidden bud included: in each of these states all
        // pictures count as drawn, and the bud alone is not visible.
        for (const auto& [key, record] : d.SkeletonList) {
            EXPECT_EQ(record.obj()->activeSelf(), key != Scene_D::kChanging) << key;
            EXPECT_EQ(record.state, 1) << key;
        }
        EXPECT_EQ(Playing(3), "idle2 looped");
        EXPECT_EQ(Playing(4), "idle3 looped");
        EXPECT_EQ(Playing(5), "idle2 looped");
        EXPECT_EQ(Playing(6), "idle looped");
        EXPECT_EQ(Playing(12), "idle looped");
        EXPECT_FALSE(d.paopao->gameObject()->activeSelf());
        EXPECT_FALSE(d.plot003image->activeSelf());
        StepFor(2 * kFrame);
        EXPECT_EQ(PlotSoundPlays(), c.firstVoice ? 1 : 0);
        if (c.firstVoice) {
            EXPECT_EQ(PlaysOf("PlotSounds", c.firstVoice), 1);
        }
        EXPECT_EQ(hud->nextstory_but->activeSelf(), c.entered == StoryState::ShowAll);
        world().DestroyImmediate(d.gameObject());
    }
}

TEST_F(SceneDTest, BackFromAGameLeftEarlyTheIrisClosesAfterSevenSecondsAndLeadsIntoTheWindmillGame) {
    Enter(StoryState::GameBack_Er);
    // The two checks close in on the 7 s mark from both sides, at 6.9 s and 7.1 s. The scene id
    // changes only about 2 s later, so the iris has time to close first.
    StepFor(6.9);
    EXPECT_EQ(PlaysOf("Sounds", 1147), 0);
    StepFor(0.2);
    EXPECT_EQ(PlaysOf("Sounds", 1147), 1) << "the iris sounds as it closes";
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterD);
    StepFor(2 + 4 * kFrame);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), kChapterD + 1);
}

TEST_F(SceneDTest, ThePictureSlidesInBesideYangAndTheBubbleBreathesInAndOut) {
    Scene_D& d = Enter(StoryState::ShowAll);
    engine::GameObject* picture = d.plot003image.get();
    auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
    // The sequence is started directly, which skips the story before it. The times below therefore
    // count from this line.
    d.StartSequence(d.IE_Plot_3());
    StepFor(1 + 2 * kFrame);
    ASSERT_TRUE(picture->activeSelf());
    // Just over a second in, the picture is only two frames into its fade and still at its
    // starting x of 0.4. The slide is checked later, against the world position.
    EXPECT_NEAR(picture->transform()->localPosition().x, 0.4f, 1e-4);
    EXPECT_NEAR(picture->transform()->localPosition().z, 4.72f, 1e-4);
    EXPECT_NEAR(picture->transform()->localScale().x, 1.2f, 1e-4);
    EXPECT_LT(sprite->color().a, 0.2f) << "it fades in";
    StepFor(1);
    EXPECT_NEAR(sprite->color().a, 1, 1e-3);
    EXPECT_FALSE(d.yang->gameObject()->activeSelf()) << "yang steps away for the picture";
    StepFor(1.5 + 2 * kFrame);
    EXPECT_NEAR(picture->transform()->position().x, -0.35f, 1e-3) << "it has slid to the middle";
    Mark();
    StepFor(1);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(PlaysOf("PlotSounds", 1081), 1) << "xiong's close-up follows";

    engine::SkeletonAnimation* bubble = d.paopao.get();
    // The steps so far add up to about 4.6 s, so the bubble is still hidden near 10.1 s and there
    // at 10.6 s. It breathes in until 13.6 s at the latest, then out, and is gone by 16.6 s.
    StepFor(5.5);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    StepFor(0.5 + 2 * kFrame);
    ASSERT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_EQ(bubble->state()->GetCurrent(0)->animation()->name, "xi");
    StepFor(3);
    EXPECT_EQ(bubble->state()->GetCurrent(0)->animation()->name, "hu");
    EXPECT_TRUE(bubble->state()->GetCurrent(0)->loop);
    StepFor(3);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(SceneDTest, TheFoodParadeLaysOutEighteenPicturesTheFirstSixTwiceAndScrollsThemAcrossThePicture) {
    Scene_D& d = Enter(StoryState::GameBack);
    engine::GameObject* parade = d.list.get();
    engine::GameObject* backdrop = d.image09.get();
    // This 1092 belongs to the narrator's table, apart from the effect with the same number that
    // key 6 plays. The limit turns 12 s into frames.
    ASSERT_TRUE(StepUntil([this] { return PlaysOf("PlotSounds", 1092) == 1; }, int(12 / kFrame)));
    ASSERT_TRUE(StepUntil([parade] { return parade->transform()->childCount() == Scene_D::kFoodPictures; }, 30));
    EXPECT_NE(backdrop->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr) << "the full-screen picture is in";
    EXPECT_NEAR(parade->transform()->localPosition().x, -2, 1e-3);
    for (int index = 0; index < Scene_D::kFoodPictures; ++index) {
        SCOPED_TRACE(index);
        // The remainder starts the names over after twelve: index 11 gives 12, index 12 gives 1
        // again and index 17 gives 6.
        const std::string expected = "cjf_sc_" + std::to_string(index % 12 + 1);
        engine::GameObject* food = nullptr;
        // The pictures are looked up by their place and not by child order, so the test holds in
        // whatever order they were added. Local positions are used, so the parade's own movement
        // does not matter; index 17 is expected at 17 * 1.8 = 30.6.
        for (int i = 0; i < parade->transform()->childCount(); ++i) {
            engine::GameObject* child = parade->transform()->GetChild(i)->gameObject();
            if (std::abs(child->transform()->localPosition().x - index * 1.8f) < 1e-3f) food = child;
        }
        ASSERT_NE(food, nullptr) << "a picture 1.8 apart";
        EXPECT_EQ(food->name(), expected);
        EXPECT_FLOAT_EQ(food->transform()->localPosition().z, -1);
        EXPECT_FLOAT_EQ(food->transform()->localScale().x, 0.5f);
        EXPECT_NE(food->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    }
    StepFor(1 + 6);
    // The way from -2 to -23.6 is 21.6 long, so half of it puts the parade at -12.8. That is 10.8
    // in six seconds, or 1.8 a second, so the tolerance of 0.2 allows for about 0.11 s of drift.
    EXPECT_NEAR(parade->transform()->localPosition().x, -2 + (-23.6 + 2) / 2, 0.2) << "half-way, at an even pace";
    StepFor(5 + 4 * kFrame);
    EXPECT_FALSE(parade->activeSelf()) << "gone 12 s after the parade began";
    StepFor(0.5 + 4 * kFrame);
    EXPECT_FALSE(backdrop->activeSelf()) << "the picture fades away";
    EXPECT_EQ(PlaysOf("PlotSounds", 1093), 1) << "xiong speaks after the parade";
}

}  // namespace
}  // namespace story_test
