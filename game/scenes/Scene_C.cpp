/*
 * Plays the chapter from the first drawing to the closing scene, with the stored story state
 * deciding where it starts. Finished drawings are counted in call_back, and the fourth leads
 * through DrawOver_Show into plots 1 to 7, which end at the bean game; plots 8 to 11 follow a won
 * game. One plot starts the next as its last steps, so its waits fix how long a line or picture
 * has. The close-ups share one camera setting, made by the first plot of a run and relied on by
 * those after it.
 */
#include "game/scenes/Scene_C.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/story/SkeletonFun.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_C);

namespace {

constexpr const char* kBaoSkin = "maozi_mxg";
constexpr const char* kYangSkin = "mxg_maozi";
constexpr const char* kXiongSkin = "maozi_mxg";
constexpr const char* kNarratorSkin = "mxg";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kTourCameraSize = 3;
// Starting size of the last shot, smaller than the close-ups' 1.7, from which IE_Plot_11 opens out
// to the whole scene.
constexpr float kWaveStartSize = 1;
constexpr float kFlashSeconds = 1;
constexpr int kPictureSound = 1040;
constexpr int kSignDrawnSound = 1062;

constexpr int kCyclingKey = Scene_C::kCyclingKey;
constexpr int kWoodPop = 1074;

// Each drawable key, the hint target its frame sits at.
constexpr DrawingTask kDrawables[] = {{5, 3}, {2, 1}, {4, 0}, {3, 2}};

// Keys, sounds, reaction (tap, loop afterwards, next state), in state. A
// prop without its tap animation stays busy for good.
const TapTable kTaps = {{
                            {{1, 3, 6, 7, 10, 13, 15, 16, 17}, {kWoodPop}},
                            {{2, 8}, {10611}},
                            {{4}, {1071}},
                            {{5, 14, 18}, {1062}},
                            {{9}, {1067}},
                            {{11}, {1069}},
                            {{12}, {1068}},
                            {{kCyclingKey}, {kWoodPop, 1072}, {"touch", "idle", 2}, 1},
                            {{kCyclingKey}, {kWoodPop, kWoodPop}, {"touch2", "", 3}, 2},
                            {{kCyclingKey}, {kWoodPop, kWoodPop}, {"touch3", "", 2}, 3},
                            {{20}, {1061}},
                            {{Scene_C::kKulu}, {1073}},
                        },
                        true};

// The camera tour of the story into the mini-game.
constexpr CameraLeg kTour[] = {
    {{4.4f, -1.5f}, kTourCameraSize, 1.3f},
    {{4.4f, 1.95f}, kTourCameraSize, 1.3f},
    {{-4.4f, -1}, kTourCameraSize, 2},
    {{0, 0}, StoryComm::kDesignCameraSize, 2.4f},
};

}  // namespace

// The story state and the objects have to be there before LoadCast, whose callback runs Initok and
// works on both. A missing object list is logged, and the cast is still loaded.
void Scene_C::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->GetStoryState();
    if (objlist) {
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated,
                                       .drawingTasks = showdraw});
        shoutexie = TakePlotAnimation(*objlist, kShoutexie);
    } else {
        engine::Log::Error("Scene_C: the scene '{}' has no object list", name());
    }
    WearLanguageSkin({kSignKey});
    // The skins go by position, and yang's name differs from that of the other two friends, so the
    // order of this list matters.
    LoadCast({kBaoSkin, kYangSkin, kXiongSkin, kNarratorSkin}, [this](std::vector<std::any>&) { Initok(); });
    AssetUtility::ResetPos_bottom({kBottomKey}, SkeletonList);
}

void Scene_C::Update() { Check_Update(); }

// The groups.

void Scene_C::interscene(int state) { EnterOrShowGroup(initlist, state, "idle", true); }

// State 0 lets the pictures enter for tracing. Any other state shows them looping and sets their
// records to state 1, so that they stand as already drawn.
void Scene_C::showdraw_item(int state) {
    if (state == 0) {
        EnterGroup(showdraw, "");
        return;
    }
    ShowGroup(showdraw, "idle", true);
    for (int key : showdraw)
        if (AniData* record = Record(key)) record->state = 1;
}

void Scene_C::showdraw_other(int state) { EnterOrShowGroup(showitem, state, "idle", false); }

// Takes no state, unlike the other groups, because it has no entrance: it shows the objects as
// they are once the drawing is over.
void Scene_C::showdrawover_item() { ShowGroup(drawovershow, "idle", true); }

// Passes a fixed 1, so that each group is shown at once and none plays its entrance.
void Scene_C::ShowAllGroups() {
    interscene(1);
    showdraw_item(1);
    showdraw_other(1);
    showdrawover_item();
}

// A fresh visit enters the first group and the pictures; the rest comes in after the drawings. A
// game left early resumes at IE_Plot_7, without the telling of plots 1 to 6, and a won one goes on
// at IE_Plot_8.
void Scene_C::Initok() {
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

void Scene_C::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    AniData* record = TakeTap(go);
    if (!record) return;
    // A tap on a picture still to be traced ends here, before any reaction from kTaps.
    if (OpenIfUntraced(*record, go, kDrawables)) return;
    // Has to be worked out before React, which moves the record on from state 1. By kTaps the
    // states then run 1, 2, 3, 2, 3 and so on without a return to 1, so only the first such tap
    // brings out kKulu. The check for "touch" is there because the length of that animation is the
    // delay.
    const bool bringsOutKulu = record->id == kCyclingKey && record->state == 1 && record->Has_Ani("touch");
    React(*record, kTaps);
    if (bringsOutKulu) StartSequence(IE_Kulu(record->getanitimes("touch")));
}

// Waits out the tap animation, so that kKulu appears when it has ended and not while it plays.
engine::Sequence Scene_C::IE_Kulu(float seconds) {
    co_await engine::Wait(seconds);
    showkulu();
}

void Scene_C::call_back(std::vector<std::any>& arr) {
    AniData* record = TakeFinishedDrawing(arr);
    if (!record) return;
    ++drawoknums;
    BringOut(record->id);
    // Equality makes the story start when the count reaches 4 and not again beyond it. The fourth
    // picture's companions are already out, since BringOut comes first.
    if (drawoknums == kDrawings) {
        Check_Draw_end();
        StartSequence(DrawOver_Show());
    }
}

// Settles the hint, lets the drawn object react and then shows its companions: 2 brings 8, 3
// brings 12 and 13 with a sound, and 5 brings 18. Key 4 has no companion and just reacts. For the
// hint the key is translated, so 5 settles target 3.
void Scene_C::BringOut(int key) {
    MarkHintDone(HintTargetOf(kDrawables, key));
    touch_idani(key);
    switch (key) {
        case 2: show_idani(8); break;
        case 3:
            show_idani(12);
            show_idani(13);
            GameSound::Play(kSignDrawnSound);
            break;
        case 5: show_idani(18); break;
        default: break;
    }
}

void Scene_C::show_idani(int n) {
    ShowRecord(n, true);
    if (AniData* record = Record(n)) record->play_idle(0);
}

void Scene_C::touch_idani(int n) {
    if (AniData* record = Record(n)) record->play_touch(2);
}

void Scene_C::show_idle(int n) {
    AniData* record = Record(n);
    if (!record || !record->ani) return;
    if (const engine::Animation* idle = SkeletonFun::At(SkeletonFun::Animations(record->ani.get()), 1, "show_idle"))
        record->play_ani(idle->name, true);
}

// Plays "idle" a single time; the tap row of kKulu in kTaps takes over from there.
void Scene_C::showkulu() {
    ShowRecord(kKulu, true);
    if (AniData* kulu = Record(kKulu)) kulu->play_ani("idle", false);
}

// The 5.2 s leave the entering group time before IE_Plot_1 starts the camera tour.
engine::Sequence Scene_C::DrawOver_Show() {
    co_await engine::Wait(0);
    showdraw_other(0);
    co_await engine::Wait(5.2f);
    StartSequence(IE_Plot_1());
}

// To the bean game.

engine::Sequence Scene_C::IE_Plot_1() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(false, true);
    GameSound::PlayPlot(1056);
    // Started beside the tour, which takes 1.3 + 1.3 + 2 + 2.4 = 7 s. The narrator's visit is
    // given 7.3 s, so IE_Plot_2 does not cut to its close-up while the camera is still travelling.
    // Lengthening a leg means lengthening the visit too.
    StartSequence(IE_Plot_1_01());
    co_await IE_CameraTour(kTour);
}

engine::Sequence Scene_C::IE_Plot_1_01() {
    co_await IE_NarratorVisit(7.3f);
    StartSequence(IE_Plot_2());
}

// Prepares the camera for all the close-ups up to IE_Plot_6, which do not set it again. CloseUp is
// given the friend, the method that places that friend, the plot sound and the animation; the wait
// after it is how long the friend stays before fading.
engine::Sequence Scene_C::IE_Plot_2() {
    co_await engine::Wait(0);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1057, "Mainflowdemo_34");
    co_await engine::Wait(2);
    FadeOut(bao.get());
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_C::IE_Plot_3() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong_C, 1058, "Mainflowdemo_35");
    co_await engine::Wait(6);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_C::IE_Plot_4() {
    co_await engine::Wait(0);
    CloseUp(yang.get(), &StoryComm::Plot_yang, 1059, "Mainflowdemo_36");
    co_await engine::Wait(7);
    FadeOut(yang.get());
    StartSequence(IE_Plot_5());
}

engine::Sequence Scene_C::IE_Plot_5() {
    co_await engine::Wait(0);
    GameSound::Play(kPictureSound);
    GameSound::PlayPlot(1060);
    ShowPlotAnimation(shoutexie.get(), "animation");
    co_await engine::Wait(6.5f);
    FadeOut(shoutexie.get());
    StartSequence(IE_Plot_6());
}

// Ends in a flash and not in a fade, because the next plot changes to the wide shot and resets all
// the roles, xiong included.
engine::Sequence Scene_C::IE_Plot_6() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong_C, 1061, "Mainflowdemo_38");
    co_await engine::Wait(7.5f);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_7());
}

// Reached from IE_Plot_6 or directly when the game was left early, so it sets up skeletons, cast
// and camera without relying on the plots before.
engine::Sequence Scene_C::IE_Plot_7() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1062);
    GameSound::PlayPlot(1063);
    GameSound::PlayPlot(1064);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("zhaoshou");
    co_await engine::Wait(0.5f);
    // Started and not awaited, so the last plot sound is handed over while the mask sequence is
    // under way.
    StartSequence(IE_Plot_BlockMask());
    GameSound::PlayPlot(1065);
}

// Back from the won game.

engine::Sequence Scene_C::IE_Plot_8() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong_C, 1067, "Mainflowdemo_43");
    co_await engine::Wait(8);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_9());
}

engine::Sequence Scene_C::IE_Plot_9() {
    co_await engine::Wait(0);
    CloseUp(yang.get(), &StoryComm::Plot_yang, 1068, "Mainflowdemo_44");
    co_await engine::Wait(5);
    FadeOut(yang.get());
    StartSequence(IE_Plot_10());
}

engine::Sequence Scene_C::IE_Plot_10() {
    co_await engine::Wait(0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1069, "d09_1");
    co_await engine::Wait(5);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_11());
}

engine::Sequence Scene_C::IE_Plot_11() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1070);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    // The order of the two camera calls matters: this one jumps to size 1, and the next opens out
    // from there to the design size over 3 s. Swapped, the jump would come last and the opening
    // out would be lost.
    SetCamera({0, 0}, kWaveStartSize, 0, 0);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("zhaoshou");
    co_await engine::Wait(7);
    // Reverses the paseAllSkeleton(true) of IE_Plot_8 before the closing sequence starts.
    paseAllSkeleton(false, SkeletonList);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Show_xueqiao());
}

}  // namespace Game
