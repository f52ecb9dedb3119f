/*
 * Runs the story base inside the booted game through ProbeChapter, from the counted loads to the
 * closing sequence. A test picks a scene id, which decides the chapter's targets, voices and hint
 * intervals, loads the cast when it needs one, and then steps game time while watching objects and
 * the sound log. Mark sets the point from which plays are counted, so it has to come before the
 * action under test. Several tests repeat at every frame length and clear the stage after each
 * round, because chapter and HUD live in the same world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/AniAlpha.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameCamera.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/story/StoryChapterStage.h"
#include "tests/game/story/StoryWorldScene.h"

namespace story_test {
namespace {

// A sound id means something only together with its table. The closing music and chapter B's
// drawing voice are both 1165, but one is looked up in "Sounds" and the other in "PlotSounds", so
// the counts below always name the table.
constexpr int kNarratorTapSound = 1038;
constexpr int kEntranceSound = 1039;
constexpr int kClosingMusic = 1165;
constexpr int kChapterBDrawVoice = 1165;
constexpr int kChapterAClosingVoice = 1158;
// Scene positions the hint finger points at. This one is chapter B's target at index 2, the first
// left over once stateList marks 0 and 1 as done.
constexpr engine::Vector2 kChapterBTarget2{4.43f, 3.15f};
constexpr engine::Vector2 kChapterATargets[] = {{0.01f, 2.37f}, {-6.76f, -0.21f}, {5.61f, 0.79f}, {8.06f, 1.22f}};

// A null object ends only this helper, with a failure recorded; the calling test goes on. For the
// scale only x is compared.
void ExpectLocal(engine::GameObject* obj, engine::Vector3 position, float scale) {
    ASSERT_NE(obj, nullptr);
    const engine::Vector3 p = obj->transform()->localPosition();
    EXPECT_NEAR(p.x, position.x, 1e-4) << obj->name();
    EXPECT_NEAR(p.y, position.y, 1e-4) << obj->name();
    EXPECT_NEAR(p.z, position.z, 1e-4) << obj->name();
    EXPECT_NEAR(obj->transform()->localScale().x, scale, 1e-4) << obj->name();
}

// An empty string stands for a track with nothing playing, so a comparison with a name fails
// cleanly instead of dereferencing null.
std::string CurrentAnimation(engine::SkeletonInstance* skeleton) {
    engine::TrackEntry* entry = skeleton->state()->GetCurrent(0);
    return entry ? entry->animation()->name : "";
}

std::string SkinOf(engine::SkeletonInstance* skeleton) {
    const engine::Skin* skin = skeleton->skeleton()->skin();
    return skin ? skin->name() : "";
}

class StoryCommTest : public StoryChapterStage {
protected:
    // Inst is static and would outlive the test that set it. It is cleared before the base class
    // clears the HUD's own static and takes the rest down.
    void TearDown() override {
        Game::DrawuiCon::Inst = {};
        StoryChapterStage::TearDown();
    }
    // The chapter and the HUD of a finished round go, so their hints do not sound into the next.
    void ClearStage() {
        // Both pointers are nulled after the objects are destroyed, so a second call does nothing
        // and the next round cannot touch the old ones. Destruction is immediate, so no leftover
        // chapter gets another update.
        if (chapter) world().DestroyImmediate(chapter->gameObject());
        if (hud) world().DestroyImmediate(hud->gameObject());
        chapter = nullptr;
        hud = nullptr;
    }
    // Calls the listener directly, without input, camera or collider. The tap therefore arrives
    // even if something lies over the object, and these tests say nothing about hit testing.
    void Tap(engine::GameObject* obj) {
        engine::PointerEventData data;
        Game::EventTriggerListener::GetListener(obj)->OnPointerClick(data);
    }
};

TEST_F(StoryCommTest, OnlyTheFourthCharacterStartsTheChapterAndOnlyOnce) {
    ProbeChapter& c = Chapter(kChapterB);
    c.LoadMask();
    c.Load_Bg_alpha_waite();
    c.Load_alpha();
    // A friend's list holds the skin name and then the character id. The same vector is refilled
    // for the next friend without waiting for the load before it.
    std::vector<std::any> arr{std::string("duifu"), 1};
    c.Load_Role(arr, c.Initok());
    arr = {std::string("duifu"), 2};
    c.Load_Role(arr, c.Initok());
    arr = {std::string("duifu"), 3};
    c.Load_Role(arr, c.Initok());
    ASSERT_TRUE(StepUntil([&c] { return c.xiong && c.Mask && c.alphasprite && c.Bg_alpha_waite; }, 30));
    // A few more frames leave room for a wrong start to show. Three friends have been counted and
    // the three overlays have not, so the count is 3 rather than 6.
    Step(3);
    EXPECT_EQ(c.started, 0) << "the overlays do not count towards the start";
    EXPECT_EQ(c.loadCounts, 3);

    std::vector<std::any> narrator{std::string("bx")};
    c.Load_xueqiao(narrator, c.Initok());
    ASSERT_TRUE(StepUntil([&c] { return c.started > 0; }, 30));
    ASSERT_EQ(c.startArgs.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(c.startArgs[0]), "bx") << "the callback gets the fourth load's list";

    // Reports one more completion by hand. The count goes from 4 to 5 while started stays at 1, so
    // the start is tied to reaching exactly four and not to having at least four.
    c.LoadCommonOK(c.Initok(), narrator);
    EXPECT_EQ(c.started, 1) << "a fifth completion starts nothing";
    EXPECT_EQ(c.loadCounts, 5);
}

TEST_F(StoryCommTest, LoadsPutEveryCharacterAndOverlayInPlaceHidden) {
    ProbeChapter& c = Chapter(kChapterB);
    LoadAndWait(c);
    const std::map<int, engine::SkeletonAnimation*> friends{{1, c.bao.get()}, {2, c.yang.get()}, {3, c.xiong.get()}};
    // The depths rise by 0.1 from one friend to the next, and the narrator follows at 5.3, so no
    // two of the characters share a depth.
    const std::map<int, engine::Vector3> resetPlaces{{1, {-2.17f, -2.01f, 5}}, {2, {-0.14f, -2.01f, 5.1f}},
                                                     {3, {2.19f, -2.01f, 5.2f}}};
    for (const auto& [skin, id] : kFriendSkins) {
        engine::SkeletonAnimation* f = friends.at(id);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_EQ(SkinOf(f), skin) << "a reused list still gives each friend its own skin";
        EXPECT_EQ(f->initialSkinName, skin);
        EXPECT_FALSE(f->gameObject()->activeSelf());
        EXPECT_EQ(f->transform()->parent(), c.transform());
        ExpectLocal(f->gameObject(), resetPlaces.at(id), 0.3f);
        EXPECT_EQ(f->gameObject()->GetComponent<engine::MeshRenderer>()->sortingOrder, 0);
        EXPECT_NE(f->gameObject()->GetComponent<Game::AniAlpha>(), nullptr);
    }

    ASSERT_TRUE(c.xueqiao);
    ExpectLocal(c.xueqiao->gameObject(), {-1.23f, -0.65f, 5.3f}, 0.7f);
    EXPECT_EQ(SkinOf(c.xueqiao.get()), "bx");
    EXPECT_FALSE(c.xueqiao->gameObject()->activeSelf());
    ASSERT_TRUE(c.xueqiaosp1 && c.xueqiaosp2 && c.xueani);
    EXPECT_EQ(c.xueani->transform()->parent(), c.xueqiao->transform());
    for (engine::GameObject* child : {c.xueqiaosp1.get(), c.xueqiaosp2.get(), c.xueani->gameObject()})
        EXPECT_FALSE(child->activeSelf()) << child->name();

    EXPECT_FALSE(c.Mask->gameObject()->activeSelf());
    EXPECT_EQ(c.Mask->currentValue, 0);
    EXPECT_EQ(c.alphasprite->name(), "alphasprite");
    EXPECT_FALSE(c.alphasprite->activeSelf());
    EXPECT_EQ(c.Bg_alpha_waite->name(), "alpha_white");
    ExpectLocal(c.Bg_alpha_waite.get(), {0, 0, 7}, 1);
    // The other overlays are hidden by switching their object off. The backdrop is hidden through
    // its renderer and its collider, because alpha_white_state has to set the picture and the
    // blocking of taps independently.
    EXPECT_FALSE(c.Bg_alpha_waite->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(c.Bg_alpha_waite->GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(StoryCommTest, AListWithoutACharacterIsLoggedAndCountsNothing) {
    ProbeChapter& c = Chapter(kChapterB);
    // One list names an id outside 1 to 3 and the other stops after the skin. Neither may count as
    // a completed load, since four of those start the chapter.
    std::vector<std::any> unknownId{std::string("duifu"), 9};
    std::vector<std::any> noId{std::string("duifu")};
    c.Load_Role(unknownId, c.Initok());
    c.Load_Role(noId, c.Initok());
    Step(5);
    EXPECT_EQ(c.loadCounts, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no character with id 9"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "not a character id"));
}

TEST_F(StoryCommTest, TheBackdropWithoutItsPictureStillSwallowsTapsAllOverTheWidestView) {
    ProbeChapter& c = Chapter(kChapterB);
    // Called before the backdrop has been loaded, which must produce only a warning. The first
    // argument stands for the picture and the second for the collider.
    c.alpha_white_state(false, true);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Bg_alpha_waite  is  NULL"));
    LoadAndWait(c);
    c.alpha_white_state(false, true);
    EXPECT_FALSE(c.Bg_alpha_waite->GetComponent<engine::SpriteRenderer>()->enabled());
    // Half the size of a view 15 units high and 2.5 times as wide, so the corners lie at 18.75 and
    // 7.5 units from the centre. A collider that reaches all four of them leaves no gap at the
    // edges.
    const float halfHeight = 7.5f, halfWidth = 7.5f * 2.5f;
    for (engine::Vector2 corner : {engine::Vector2{-halfWidth, -halfHeight}, engine::Vector2{halfWidth, halfHeight},
                                   engine::Vector2{-halfWidth, halfHeight}, engine::Vector2{halfWidth, -halfHeight}}) {
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(corner);
        ASSERT_NE(hit, nullptr) << corner.x << ", " << corner.y;
        EXPECT_EQ(hit->gameObject(), c.Bg_alpha_waite.get());
    }
    // The opposite combination: the picture shows, and a point in the middle hits nothing, so taps
    // reach whatever lies behind.
    c.alpha_white_state(true, false);
    EXPECT_TRUE(c.Bg_alpha_waite->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(StoryCommTest, SetCameraReadsSizeFiveAsTheFittedSize) {
    ProbeChapter& c = Chapter(kChapterB);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // If the fitted size were 5 itself, the cases below could not tell a converted size from one
    // taken literally.
    ASSERT_GT(Game::GameCamera::FittedSize(), 6) << "a 16:9 screen fits more than the design size";
    struct Case {
        engine::Vector2 pos;
        float size;
        float seconds;
        float expectedSize;
    };
    // Size 5 is replaced by the fitted size, while 1.7 and 3 are used as given. The order matters
    // for the timed cases: the third starts from the 1.7 left by the second, and the fourth from
    // the fitted size, so both have a real distance to cover.
    const Case cases[] = {{{4.4f, -1.5f}, 5, 0, Game::GameCamera::FittedSize()},
                          {{-6.9f, 0.5f}, 1.7f, 0, 1.7f},
                          {{0, 0}, 5, 1.3f, Game::GameCamera::FittedSize()},
                          {{3.8f, 1.9f}, 3, 2, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        c.SetCamera(k.pos, k.size, 7, k.seconds);
        // With 0 seconds the camera must be in place without a single step. Otherwise it is
        // checked halfway, where it must still be off by more than 0.01, and again 0.05 s after
        // the nominal end.
        if (k.seconds > 0) {
            StepFor(k.seconds / 2);
            EXPECT_GT(std::fabs(camera->orthographicSize - k.expectedSize), 0.01f) << "still on its way";
            StepFor(k.seconds / 2 + 0.05);
        }
        EXPECT_NEAR(camera->orthographicSize, k.expectedSize, 1e-3);
        EXPECT_NEAR(camera->transform()->localPosition().x, k.pos.x, 1e-3);
        EXPECT_NEAR(camera->transform()->localPosition().y, k.pos.y, 1e-3);
        // The 7 passed as third argument must not turn up as the camera's depth.
        EXPECT_EQ(camera->transform()->localPosition().z, 0);
    }
}

TEST_F(StoryCommTest, ASecondNarratorTapDuringHerEffectIsIgnored) {
    ProbeChapter& c = Chapter(kChapterB);
    LoadAndWait(c);
    c.xueqiao->gameObject()->SetActive(true);
    c.Add_xueqiao_click();
    Mark();
    engine::GameObject* narrator = c.xueqiao->gameObject();

    Tap(narrator);
    EXPECT_EQ(PlaysOf("Sounds", kNarratorTapSound), 1);
    EXPECT_EQ(CurrentAnimation(c.xueqiao.get()), "idle3");
    EXPECT_TRUE(c.xueani->gameObject()->activeSelf());
    // The effect's skin is one of these three and may differ from tap to tap, so the test accepts
    // whichever was chosen.
    const std::vector<std::string> skins{"xin", "xing", "xing2"};
    EXPECT_NE(std::find(skins.begin(), skins.end(), c.xueani->initialSkinName), skins.end());
    EXPECT_EQ(CurrentAnimation(c.xueani.get()), "animation");

    StepFor(0.5);
    Tap(narrator);
    EXPECT_EQ(PlaysOf("Sounds", kNarratorTapSound), 1) << "the effect is still playing";

    // anistate is what blocks her taps while the effect runs. Once it drops, another 0.4 s lets
    // her own animation return to idle2 before the next tap is tried.
    ASSERT_TRUE(StepUntil([&c] { return !c.anistate; }, 200));
    StepFor(0.4);
    EXPECT_EQ(CurrentAnimation(c.xueqiao.get()), "idle2") << "after her tap she idles again";
    EXPECT_TRUE(c.xueani->gameObject()->activeSelf()) << "the effect stays where it ended";
    Tap(narrator);
    EXPECT_EQ(PlaysOf("Sounds", kNarratorTapSound), 2);
}

// Without her effect the tap would never end and she would stay deaf to every later tap.
TEST_F(StoryCommTest, ANarratorWithoutHerTapEffectStillAnswersEveryTap) {
    ProbeChapter& c = Chapter(kChapterB);
    LoadAndWait(c);
    c.xueqiao->gameObject()->SetActive(true);
    c.Add_xueqiao_click();
    // The effect is removed only after the click handler has been attached, so the handler itself
    // has to cope with its absence when the tap comes.
    world().DestroyImmediate(c.xueani->gameObject());
    Mark();
    Tap(c.xueqiao->gameObject());
    StepFor(2);
    Tap(c.xueqiao->gameObject());
    EXPECT_EQ(PlaysOf("Sounds", kNarratorTapSound), 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "the narrator has no tap effect"));
}

TEST_F(StoryCommTest, TheDrawingHintPointsAtTheFirstUndoneTargetAndKeepsAskingWhenAllAreDone) {
    ProbeChapter& c = Chapter(kChapterB);
    Hud();
    Mark();
    c.Check_DrawStart(false);
    c.stateList[0] = c.stateList[1] = 1;
    // The voice asks at once and the finger follows about 2 s later, so 2.05 s is enough to see
    // both.
    StepFor(2.05);
    ExpectFingerOver(kChapterBTarget2);
    EXPECT_EQ(PlaysOf("PlotSounds", kChapterBDrawVoice), 1);

    std::fill(c.stateList.begin(), c.stateList.end(), 1);
    // The finger shown before goes by itself after 4 s.
    EXPECT_FALSE(FingerShownWithin(19, 4)) << "no target is left to point at";
    EXPECT_EQ(PlaysOf("PlotSounds", kChapterBDrawVoice), 2) << "the voice still asks";

    c.Check_Draw_end();
    // More than two full intervals of 18.5 s, so a hint that had not been stopped would be heard
    // again.
    StepFor(40);
    EXPECT_EQ(PlaysOf("PlotSounds", kChapterBDrawVoice), 2);
}

TEST_F(StoryCommTest, ATouchRestartsTheIdleInterval) {
    Game::UIController::init()->closeui("Startui");
    ProbeChapter& c = Chapter(kChapterB);
    c.Check_DrawStart(false);
    // Leaves 3.5 s of the 18.5 s interval. Without the restart the voice would come 3.5 s after
    // the touch. That would still be a single play within the 20 s below, so its time has to be
    // checked as well as the count.
    StepFor(15);
    // Set only now so that the voice played at the start is not counted.
    Mark();
    engine::InputSystem* input = app().engine().GetSystem<engine::InputSystem>();
    input->PointerDown(0, {40, 40});
    Step();
    input->PointerUp(0, {40, 40});
    const double touched = engine::Time::time();
    StepFor(20);
    const std::vector<double> times = PlayTimes("PlotSounds", kChapterBDrawVoice);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0] - touched, 18.5 - 0.05) << "counted from the touch, not from the start";
}

TEST_F(StoryCommTest, TheCurtainClosesOnceTheSceneHasSettled) {
    ProbeChapter& c = Chapter(kChapterB);
    ASSERT_TRUE(OpenAndWait("Loadui", "loading"));
    ASSERT_TRUE(Visible("Loadui"));
    // Gives the scene root a depth that closing the curtain has to bring back to 0, as the last
    // check expects.
    c.transform()->SetLocalPosition({0, 0, 3});
    c.CloseLoadUI();
    Step(2);
    EXPECT_TRUE(Visible("Loadui")) << "the curtain waits for the scene's 0.1 s settle";
    StepFor(0.2);
    EXPECT_FALSE(Visible("Loadui"));
    EXPECT_EQ(c.transform()->localPosition().z, 0);
}

// The interval grows by the chapter's step at every start; chapter B: 10, 18.5, 27 s.
TEST_F(StoryCommTest, EachStartOfTheHintLengthensTheIdleInterval) {
    for (double frame : kFrameLengths) {
        SCOPED_TRACE(frame);
        SetFrameSeconds(frame);
        ProbeChapter& c = Chapter(kChapterB);
        Mark();
        const double start = engine::Time::time();
        // The first start raises the interval from 10 to 18.5 s and the second to 27 s. Both ask
        // at once, the third ask comes at 27 s, and a fourth would be due only at 54 s, beyond the
        // 40 s stepped here.
        c.Check_DrawStart(false);
        c.Check_DrawStart(false);
        EXPECT_FLOAT_EQ(c.Do_timespan, 27);
        StepFor(40);
        const std::vector<double> times = PlayTimes("PlotSounds", kChapterBDrawVoice);
        ASSERT_EQ(times.size(), 3u) << "two first asks and one after the idle interval";
        EXPECT_GE(times[2] - start, 27);
        EXPECT_LE(times[2] - start, 27 + 2 * frame + 1e-3);
        ClearStage();
    }
}

TEST_F(StoryCommTest, TheHintStaysQuietWhileTheDrawingScreenIsOpenAndStartsAfreshAfterIt) {
    for (double frame : kFrameLengths) {
        SCOPED_TRACE(frame);
        SetFrameSeconds(frame);
        ProbeChapter& c = Chapter(kChapterB);
        Hud();
        engine::GameObject* drawing = world().CreateGameObject("Drawui");
        // An active drawing object published here is what keeps the hint quiet; switching it off
        // below counts as closing the screen.
        Game::DrawuiCon::Inst = drawing->AddComponent<Game::DrawuiCon>();
        c.Check_DrawStart(false);
        StepFor(3);
        Mark();
        // Without the pause the 18.5 s interval would have run out three times in this minute.
        EXPECT_FALSE(FingerShownWithin(60));
        EXPECT_EQ(PlaysOf("PlotSounds", kChapterBDrawVoice), 0);

        drawing->SetActive(false);
        const double closed = engine::Time::time();
        // Long enough for the ask at 18.5 s after closing and too short for the one at 37 s. A
        // hint that had merely kept counting during the drawing would be due much sooner, which
        // the lower bound excludes.
        StepFor(25);
        const std::vector<double> times = PlayTimes("PlotSounds", kChapterBDrawVoice);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_GE(times[0] - closed, 18.5) << "the interval starts when the screen closes";
        EXPECT_LE(times[0] - closed, 18.5 + 3 * frame + 1e-3);
        // Goes before the next round, which makes and publishes a drawing object of its own.
        world().DestroyImmediate(drawing);
        ClearStage();
    }
}

TEST_F(StoryCommTest, ChapterAAsksWithoutVoiceWhileDrawingAndRepeatsItsClosingLineAfterwards) {
    ProbeChapter& c = Chapter(kChapterA);
    Hud();
    Mark();
    c.Check_DrawStart(false);
    StepFor(2.05);
    ExpectFingerOver(kChapterATargets[0]);
    EXPECT_EQ(PlotSoundPlays(), 0) << "chapter A has no drawing-hint voice";

    c.Check_DrawStart(true);
    // The second start brings chapter A's interval to 16 s, and the 16.1 s stepped next just cover
    // it.
    EXPECT_FLOAT_EQ(c.Do_timespan, 16);
    StepFor(16.1);
    EXPECT_EQ(PlayTimes("PlotSounds", kChapterAClosingVoice).size(), 1u);
    ASSERT_TRUE(FingerShown());
    bool overATarget = false;
    engine::Camera* scene = Game::GameEntry::init()->mainCamera();
    engine::Camera* ui = Game::GameEntry::init()->UICamera();
    const engine::Vector3 finger = ui->WorldToScreenPoint(hud->DrawLinetips->transform()->position());
    // The closing hint may point at any of the four targets, so a match with one is enough. Both
    // axes must agree within a pixel for the same target.
    for (engine::Vector2 target : kChapterATargets) {
        const engine::Vector3 want = scene->WorldToScreenPoint({target.x, target.y, 0});
        overATarget |= std::fabs(want.x - finger.x) < 1 && std::fabs(want.y - finger.y) < 1;
    }
    EXPECT_TRUE(overATarget);
}

// What differs between the chapters at their close: the line spoken, how long it lasts, and
// whether a button back to the previous chapter appears.
struct ClosingCase {
    int sceneId;
    int voice;
    double voiceSeconds;
    bool previousButton;
};

// The closing sequence's events, stepped at every frame length: camera back and
// the narrator on stage at once, the closing voice 2 s later, then after the
// voice the music, the entrance sound and the chapter buttons together.
TEST_F(StoryCommTest, TheClosingSequencePlaysItsStepsAtTheirTimes) {
    const ClosingCase cases[] = {{kChapterA, 1158, 5.593, false}, {kChapterB, 1159, 4.418, true}};
    engine::Camera* camera = engine::Camera::main();
    for (const ClosingCase& k : cases) {
        for (double frame : kFrameLengths) {
            SCOPED_TRACE(::testing::Message() << "scene " << k.sceneId << " frame " << frame);
            SetFrameSeconds(frame);
            ProbeChapter& c = Chapter(k.sceneId);
            LoadAndWait(c);
            Hud();
            // Sets up the opposite of what the sequence should leave behind: camera off centre and
            // zoomed in, friends on stage, backdrop visible and blocking. The checks after the
            // loop would mean little if these were already in their final state.
            c.SetCamera({3, 1}, 2, 0, 0);
            c.ReSet_Rol(true, 0);
            c.alpha_white_state(true, true);
            Mark();
            const double start = engine::Time::time();
            c.StartSequence(c.IE_Show_xueqiao());

            // -1 means not seen yet, and each time is taken on the first frame that meets its
            // condition. For chapter A the loop covers 2 + 5.593 + 3 = 10.593 s, about 3 s more
            // than the sequence needs.
            double cameraBack = -1, narratorOn = -1, nextShown = -1, lastShown = -1;
            while (engine::Time::time() < start + 2 + k.voiceSeconds + 3) {
                Step();
                const double now = engine::Time::time();
                if (cameraBack < 0 && camera->transform()->localPosition() == engine::Vector3{0, 0, 0} &&
                    std::fabs(camera->orthographicSize - Game::GameCamera::FittedSize()) < 1e-4)
                    cameraBack = now;
                if (narratorOn < 0 && c.xueqiao->gameObject()->activeSelf() &&
                    CurrentAnimation(c.xueqiao.get()) == "idle2")
                    narratorOn = now;
                if (nextShown < 0 && hud->nextstory_but->activeSelf()) nextShown = now;
                if (lastShown < 0 && hud->laststory_but->activeSelf()) lastShown = now;
            }
            ASSERT_GE(cameraBack, 0);
            EXPECT_LE(cameraBack - start, 2 * frame + 1e-6);
            // Both times come from the same clock reading within a frame, so exact equality means
            // the narrator appears on the very frame the camera is back.
            EXPECT_EQ(narratorOn, cameraBack);
            EXPECT_FALSE(c.bao->gameObject()->activeSelf());
            EXPECT_FALSE(c.yang->gameObject()->activeSelf());
            EXPECT_FALSE(c.xiong->gameObject()->activeSelf());
            EXPECT_FALSE(c.Bg_alpha_waite->GetComponent<engine::SpriteRenderer>()->enabled());
            EXPECT_FALSE(c.Bg_alpha_waite->GetComponent<engine::BoxCollider2D>()->enabled());

            const std::vector<double> voice = PlayTimes("PlotSounds", k.voice);
            ASSERT_EQ(voice.size(), 1u);
            // The voice belongs to the first frame at or after 2 s. It may not come early, and it
            // may be late by less than one frame; the music is held to the voice's end in the same
            // way.
            EXPECT_GE(voice[0] - cameraBack, 2 - 1e-6);
            EXPECT_LT(voice[0] - cameraBack, 2 + frame);
            const std::vector<double> music = PlayTimes("Sounds", kClosingMusic);
            ASSERT_EQ(music.size(), 1u);
            EXPECT_GE(music[0] - voice[0], k.voiceSeconds - 1e-6);
            EXPECT_LT(music[0] - voice[0], k.voiceSeconds + frame);
            // Comparing the lists requires one entrance sound at exactly the music's time. The
            // buttons are held to that time too, and for chapter A the previous button must keep
            // its -1.
            EXPECT_EQ(PlayTimes("Sounds", kEntranceSound), music);
            EXPECT_EQ(nextShown, music[0]);
            EXPECT_EQ(lastShown, k.previousButton ? music[0] : -1);
            EXPECT_TRUE(c.Do_startcheck && c.isIdleTips) << "the hint goes on in closing mode";

            // The test never attaches the click handler itself, so an answered tap shows that the
            // sequence has done it.
            Tap(c.xueqiao->gameObject());
            EXPECT_EQ(PlaysOf("Sounds", kNarratorTapSound), 1) << "she can be tapped now";
            ClearStage();
        }
    }
}

TEST_F(StoryCommTest, TheFlashFadesInQuicklyAndOutOverItsTime) {
    for (double frame : kFrameLengths) {
        SCOPED_TRACE(frame);
        SetFrameSeconds(frame);
        ProbeChapter& c = Chapter(kChapterB);
        LoadAndWait(c);
        auto* sprite = c.alphasprite->GetComponent<engine::SpriteRenderer>();
        const double start = engine::Time::time();
        // The argument is the time of the fade out alone. The flash takes 0.05 s to become opaque
        // and 2 s to fade, so its object is switched off at 2.05 s.
        c.Do_alpha(2);
        EXPECT_TRUE(c.alphasprite->activeSelf());
        EXPECT_EQ(sprite->color().a, 0);
        double opaque = -1, hidden = -1;
        while (engine::Time::time() < start + 4) {
            Step();
            if (opaque < 0 && sprite->color().a >= 1) opaque = engine::Time::time() - start;
            if (hidden < 0 && !c.alphasprite->activeSelf()) hidden = engine::Time::time() - start;
        }
        EXPECT_GE(opaque, 0.05 - 1e-6);
        EXPECT_LE(opaque, 0.05 + frame + 1e-6);
        EXPECT_GE(hidden, 2.05 - 1e-6);
        // Two frames of slack here against one for the fade in, since each of the two stages can
        // end up to a frame late.
        EXPECT_LE(hidden, 2.05 + 2 * frame + 1e-6);
        EXPECT_EQ(sprite->color().r, 1) << "the flash stays white";
        ClearStage();
    }
}

}  // namespace
}  // namespace story_test
