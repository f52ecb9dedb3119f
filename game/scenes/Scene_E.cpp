/*
 * Runs chapter E, from tracing four pictures to a story told by timed plots. Start gathers scene
 * objects by list position and loads the cast, whose callback Initok chooses between a fresh
 * scene, the finished one, plot 8 after a won game and plot 7 to retell the way in. Finished
 * drawings come through call_back, and the last of them starts DrawOver_Show and then plot 1.
 * Later plots are started by earlier ones without being awaited, so their timing rests on fixed
 * waits that must fit the sounds and animations.
 */
#include "game/scenes/Scene_E.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameSound.h"
#include "game/core/SettingCon.h"
#include "game/core/SetActive.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_E);

namespace {

constexpr const char* kFriendSkin = "adly_yifu";
constexpr const char* kNarratorSkin = "adly";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kTourCameraSize = 3;
constexpr float kFlashSeconds = 1;
// The first photo of the trip grows from this scale as it fades in.
constexpr float kPhotoScale = 0.5f;
constexpr float kPhotoGrownScale = 0.7f;

// A local name for the class constant, used by two kTaps rows. They alternate: state 1 answers
// with "touch" and moves to 2, state 2 answers with "touch2" and moves back to 1.
constexpr int kAlternatingKey = Scene_E::kAlternatingKey;
constexpr int kBoopDown = 1114;
constexpr int kTock = 1109;

// Each drawable key and the hint target its frame sits at.
constexpr DrawingTask kDrawables[] = {{2, 0}, {3, 1}, {4, 3}, {5, 2}};

// The prop a finished drawing brings out, by the drawing's key; 0 for none.
constexpr int BroughtOutBy(int key) {
    switch (key) {
        case 2: return 6;
        case 3: return 15;
        default: return 0;
    }
}

// Keys, sounds, reaction (tap, loop afterwards, next state), in state. The
// silent props keep the last pose of their tap; a prop without its tap
// animation stays busy for good.
const TapTable kTaps = {{
                            {{1}, {kBoopDown}, {"touch2", "idle", 1}},
                            {{2}, {1104}, {"touch", "idle2", 1}},
                            {{3}, {1103}, {"touch", "idle2", 1}},
                            {{4}, {1105}, {"touch", "idle2", 1}},
                            {{kAlternatingKey}, {1107}, {"touch", "idle2", 2}, 1},
                            {{kAlternatingKey}, {1119}, {"touch2", "idle2", 1}, 2},
                            {{6, 7, 8, 12, 19}, {}, {"touch", "", 1}},
                            {{9}, {kBoopDown}},
                            {{10}, {1117}},
                            {{13}, {1118}},
                            {{Scene_E::kBottomKey}, {1120}},
                            {{11, 14, 15, 17, 18}, {kTock}},
                        },
                        true};

// The camera tour of the story into the mini-game.
constexpr CameraLeg kTour[] = {
    {{4.4f, -1.5f}, kTourCameraSize, 1.5f},
    {{4.4f, 1.95f}, kTourCameraSize, 1},
    {{-4.4f, -1}, kTourCameraSize, 1.8f},
    {{0, 0}, StoryComm::kDesignCameraSize, 1.8f},
};

}  // namespace

Scene_E::Scene_E() { entranceStart = {{kBottomKey, kBottomEntranceSkip}}; }

// Everything Initok relies on is taken before LoadCast is called, since its callback may open a
// path that uses it at once. If the object list is missing, the error is logged and the cast loads
// all the same.
void Scene_E::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->GetStoryState();
    if (objlist) {
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated,
                                       .drawingTasks = showdraw});
        plot1 = TakePlotAnimation(*objlist, kPlot1);
        p009_1 = TakePlotObject(*objlist, kPicture1);
        p009_2 = TakePlotObject(*objlist, kPicture2);
        p009_3 = TakePlotObject(*objlist, kPicture3);
    } else {
        engine::Log::Error("Scene_E: the scene '{}' has no object list", name());
    }
    LoadCast({kFriendSkin, kFriendSkin, kFriendSkin, kNarratorSkin}, [this](std::vector<std::any>&) { Initok(); });
    AssetUtility::ResetPos_bottom({kBottomKey}, SkeletonList);
}

void Scene_E::Update() { Check_Update(); }

// The groups.

void Scene_E::interscene(int state) { EnterOrShowGroup(initlist, state, "idle", false); }

void Scene_E::showdraw_item(int state) {
    if (state == 0) {
        EnterGroup(showdraw, "");
        return;
    }
    ShowGroup(showdraw, "idle2", true);
    // State 1 marks the pictures as already drawn and is also the state in which the alternating
    // key's first row in kTaps applies.
    for (int key : showdraw)
        if (AniData* record = Record(key)) record->state = 1;
}

void Scene_E::showdraw_other(int state) { EnterOrShowGroup(showitem, state, "", true); }

void Scene_E::showdrawover_item() { ShowGroup(drawovershow, "idle", true); }

void Scene_E::ShowAllGroups() {
    interscene(1);
    showdraw_item(1);
    showdraw_other(1);
    showdrawover_item();
}

void Scene_E::Initok() {
    OpenByStoryState({.fresh =
                          [this] {
                              interscene(0);
                              showdraw_item(0);
                          },
                      .finished = [this] { ShowAllGroups(); },
                      .afterGame = [this] { return IE_Plot_8(); },
                      .intoGameAgain = [this] { return IE_Plot_7(); }});
}

// Taps and drawings.

void Scene_E::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    AniData* record = TakeTap(go);
    // The untraced check comes first, so a picture gives its kTaps reaction only once it has been
    // drawn.
    if (!record || OpenIfUntraced(*record, go, kDrawables)) return;
    React(*record, kTaps);
}

void Scene_E::call_back(std::vector<std::any>& arr) {
    AniData* record = TakeFinishedDrawing(arr);
    if (!record) return;
    ++drawoknums;
    BringOut(*record);
    // Only finished drawings with a record are counted, and the counter passes kDrawings once, so
    // the story starts a single time.
    if (drawoknums == kDrawings) {
        Check_Draw_end();
        StartSequence(DrawOver_Show());
    }
}

// Takes the record itself, so the caller must have ruled out null. The hint target is looked up by
// key, as the numbers differ: key 4 has target 3 and key 5 has target 2.
void Scene_E::BringOut(AniData& drawn) {
    MarkHintDone(HintTargetOf(kDrawables, drawn.id));
    // The drawn picture comes alive at once, in place of its drawn look.
    drawn.play_ani("idle2", true);
    const int prop = BroughtOutBy(drawn.id);
    if (prop == 0) return;
    ShowRecord(prop, true);
    if (AniData* record = Record(prop)) record->play_ani("idle", false);
}

engine::Sequence Scene_E::DrawOver_Show() {
    showdraw_other(0);
    // Gives the props entered above their time before plot 1 takes the scene over; it is not tied
    // to how long they really need.
    co_await engine::Wait(6.8f);
    StartSequence(IE_Plot_1());
}

// To the shape doors.

engine::Sequence Scene_E::IE_Plot_1() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1104);
    alpha_white_state(false, true);
    // Started, not awaited, so the narrator speaks during the tour. Plot 2 follows when the
    // narrator's visit is over, whether or not the tour has ended.
    StartSequence(IE_Plot_1_01());
    co_await IE_CameraTour(kTour);
}

engine::Sequence Scene_E::IE_Plot_1_01() {
    co_await IE_NarratorVisit(8.7f);
    StartSequence(IE_Plot_2());
}

engine::Sequence Scene_E::IE_Plot_2() {
    co_await engine::Wait(0);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    GameSound::PlayPlot(1105);
    // The same plot1 skeleton serves plots 2 and 6 with different animations, so the fade at the
    // end of this plot must not dispose of it.
    ShowPlotAnimation(plot1.get(), "02jing");
    co_await engine::Wait(7.6f);
    FadeOut(plot1.get());
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_E::IE_Plot_3() {
    co_await engine::Wait(0);
    CloseUp(yang.get(), &StoryComm::Plot_yang, 1106, "e12");
    co_await engine::Wait(4.7f);
    FadeOut(yang.get());
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_E::IE_Plot_4() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1107, "e12");
    co_await engine::Wait(2.8f);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_5());
}

engine::Sequence Scene_E::IE_Plot_5() {
    co_await engine::Wait(0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1108, "e12_1");
    co_await engine::Wait(2.8f);
    FadeOut(bao.get());
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_6());
}

engine::Sequence Scene_E::IE_Plot_6() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1109);
    ShowPlotAnimation(plot1.get(), "06jing");
    co_await engine::Wait(7.7f);
    // The second sound falls within the running "06jing" animation: it starts at 7.7 s and the
    // skeleton fades at 12.8 s. Changing one wait shifts the sound against the picture.
    GameSound::PlayPlot(1120);
    co_await engine::Wait(5.1f);
    FadeOut(plot1.get());
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_7());
}

// Also an entry point from Initok for telling the way into the game again, which is why it sets
// skeletons, backdrop, cast and camera without relying on plot 6.
engine::Sequence Scene_E::IE_Plot_7() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1121);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("zhaoshou");
    StartSequence(IE_Plot_BlockMask());
}

// Back from the won game.

engine::Sequence Scene_E::IE_Plot_8() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(yang.get(), &StoryComm::Plot_yang, 1134, "e14");
    co_await engine::Wait(2.1f);
    Hide(yang.get());
    StartSequence(IE_Plot_9());
}

engine::Sequence Scene_E::IE_Plot_9() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1135, "e12");
    co_await engine::Wait(3.6f);
    FadeOut(xiong.get());
    // The photos run beside this plot: the first shows from 0 to 5 s, the second from 5.25 to 9.25
    // s and the third from 9.5 s on. This plot hides the third at 12.5 s, so the waits in
    // IE_Plot_9_01 must add up to less than that, or the photo would appear after it was meant to
    // go.
    StartSequence(IE_Plot_9_01());
    co_await engine::Wait(12.5f);
    HidePicture(p009_3.get());
    StartSequence(IE_Plot_10());
}

engine::Sequence Scene_E::IE_Plot_9_01() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1136);
    ShowPicture(p009_1.get(), kPhotoScale, kPhotoGrownScale);
    co_await engine::Wait(5);
    HidePicture(p009_1.get());
    co_await engine::Wait(0.25f);
    // The second and third photos are simply switched on at their scene size; only the first goes
    // through ShowPicture and grows from 0.5 to 0.7.
    SetActive(p009_2.get(), true);
    co_await engine::Wait(4);
    HidePicture(p009_2.get());
    co_await engine::Wait(0.25f);
    SetActive(p009_3.get(), true);
}

engine::Sequence Scene_E::IE_Plot_10() {
    co_await engine::Wait(0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1137, "e14");
    co_await engine::Wait(6.9f);
    alpha_white_state(false, true);
    Do_alpha(kFlashSeconds);
    // Ends what plot 8 began with the same call and true, so the scene's skeletons are released
    // before the closing sequence starts.
    paseAllSkeleton(false, SkeletonList);
    StartSequence(IE_Show_xueqiao());
}

}  // namespace Game
