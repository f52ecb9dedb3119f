/*
 * Runs the chapter as one path through taps, drawings and timed story sequences. Start takes the
 * scene's objects and loads the cast, whose callback Initok picks the opening that fits the stored
 * story state. On a fresh visit, taps open the drawing screen, finished drawings come back through
 * call_back, and the fourth one starts DrawOver_Show. From there the plots form a chain in which
 * one sequence starts the next as it ends, so the waits inside them pace the story. Camera, cast
 * and pictures are shared along the chain, and several plots rely on how the one before left them.
 */
#include "game/scenes/Scene_B.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_B);

namespace {

constexpr const char* kFriendSkin = "bx_yifu";
constexpr const char* kNarratorSkin = "bx";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kTourCameraSize = 2.3f;
constexpr float kFlashSeconds = 1;
constexpr float kWaterfallFadeAlpha = 0.5f;
constexpr int kPictureSound = 1040;

// Keys of the scene's objects that the drawings and the plots move.
constexpr int kTree = Scene_B::kTree;
constexpr int kTurtle = 2;
constexpr int kBluebird = 8;  // sings when the turtle is drawn
constexpr int kHouse = 3;     // idles on its own "idle3"
constexpr int kCar = 5;
constexpr int kSignpost = 16;  // stands by the car; plot 6 takes it away and brings it back
// The fruit the tree's drawing brings out, one after another.
constexpr int kFruitChain[] = {13, 18, 19, 20, 21, 22};
// Has its own row in kTaps because its tap animation is "touch5", while 18, 19, 21 and 22 answer
// with "touch".
constexpr int kFruitWithItsOwnTap = 20;

// Each drawable key, the hint target its frame sits at.
constexpr DrawingTask kDrawables[] = {{kTree, 0}, {kTurtle, 1}, {kHouse, 2}, {kCar, 3}};

// Keys, sounds, reaction (tap, loop afterwards, next state), in state; key 1
// and any object left out answers "touch", then "idle", state 1, silently.
const TapTable kTaps = {{
    {{kTurtle}, {1042}},
    {{kHouse}, {1053}, {"touch", "idle3", 1}},
    {{kTree}, {1048}, {"idle", "idle", 1}},
    {{kCar, kSignpost}, {1045}},
    {{6}, {1048}, {"touch", "", 2}, 1},
    {{6}, {1048}, {"touch2", "", 1}, 2},
    {{7}, {1058}},
    {{kBluebird}, {1043}},
    {{9, 12, 13, 17}, {1048}},
    {{10}, {1041}},
    {{11}, {1057}},
    {{14, 15}, {1041}, {"touch", "", 2}, 1},
    {{14, 15}, {1041}, {"touch2", "", 1}, 2},
    {{18, 19, 21, 22}, {1048}, {"touch", "", 1}},
    {{kFruitWithItsOwnTap}, {1048}, {"touch5", "", 1}},
}};

// Leaves out the first entry of the chain: 13 comes out with the others, but a tap on it does not
// shake the tree. So 18 gives true, while 13 and the tree's own key 4 give false.
bool IsFruit(int key) {
    return key != kFruitChain[0] && std::find(std::begin(kFruitChain), std::end(kFruitChain), key) != std::end(kFruitChain);
}

// The camera tour of the story into the mini-game.
constexpr CameraLeg kTour[] = {
    {{4.89f, -1}, kTourCameraSize, 2},
    {{4, 2.7f}, kTourCameraSize, 2},
    {{-2.16f, 2.7f}, kTourCameraSize, 1.3f},
    {{0, 0}, StoryComm::kDesignCameraSize, 2.7f},
};

}  // namespace

// Set at construction, so the 3 s skip is in place before interscene(0) enters key 17.
Scene_B::Scene_B() { entranceStart = {{kBottomKey, kBottomEntranceSkip}}; }

// The story state and the objects are taken before LoadCast, because its callback runs Initok,
// which depends on both. Without an object list the error is logged and the cast is loaded all the
// same.
void Scene_B::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->GetStoryState();
    if (objlist) {
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated,
                                       .drawingTasks = showdraw});
        TakePlotObjects(*objlist);
    } else {
        engine::Log::Error("Scene_B: the scene '{}' has no object list", name());
    }
    // The skins go by position: the three friends first, the narrator last.
    LoadCast({kFriendSkin, kFriendSkin, kFriendSkin, kNarratorSkin}, [this](std::vector<std::any>&) { Initok(); });
    AssetUtility::ResetPos_bottom({kBottomKey}, SkeletonList);
}

void Scene_B::TakePlotObjects(GameObjList& list) {
    kuang = TakePlotObject(list, kKuang);
    jing02 = TakePlotAnimation(list, kJing02);
    jing07 = TakePlotAnimation(list, kJing07);
    shoutexie = TakePlotAnimation(list, kShoutexie);
}

void Scene_B::Update() { Check_Update(); }

// The groups.

void Scene_B::interscene(int state) { EnterOrShowGroup(initlist, state, "idle", true); }

// Does not use EnterOrShowGroup like the other groups, because the house loops "idle3" where the
// other pictures loop "idle". State 1 is the one the pictures' rows in kTaps lead back to, so
// pictures shown this way stand as already drawn.
void Scene_B::showdraw_item(int state) {
    if (state == 0) {
        EnterGroup(showdraw, "");
        return;
    }
    for (int key : showdraw) {
        AniData* record = Record(key);
        if (!record) continue;
        SetActive(record->obj(), true);
        record->state = 1;
        record->play_ani(key == kHouse ? "idle3" : "idle", true);
    }
}

void Scene_B::showdraw_other(int state) { EnterOrShowGroup(showitem, state, "idle", false); }

void Scene_B::showdrawover_item(int state) { EnterOrShowGroup(drawovershow, state, "idle", true); }

// Hands the same state to all four groups. It has to be nonzero to show the finished meadow, since
// 0 would start the entrances of all the groups at once.
void Scene_B::ShowAllGroups(int state) {
    interscene(state);
    showdraw_item(state);
    showdraw_other(state);
    showdrawover_item(state);
}

void Scene_B::Plot_Showorhiden(const std::vector<int>& ids, bool state) {
    for (int key : ids) ShowRecord(key, state);
}

// A fresh visit enters just keys 1 and 17 and the four pictures; the other groups wait for the
// drawings. The way back into the puzzle starts at IE_Plot_5 and so skips the telling of plots 1
// to 4, while a won puzzle goes on at IE_Plot_6.
void Scene_B::Initok() {
    OpenByStoryState({.fresh =
                          [this] {
                              interscene(0);
                              showdraw_item(0);
                          },
                      .finished = [this] { ShowAllGroups(_storystate); },
                      .afterGame = [this] { return IE_Plot_6(); },
                      .intoGameAgain = [this] { return IE_Plot_5(); }});
}

// Taps and drawings.

void Scene_B::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    AniData* record = TakeTap(go);
    if (!record) return;
    // A picture still to be traced uses up the tap here, so it gets neither a reaction nor a sound
    // from kTaps.
    if (OpenIfUntraced(*record, go, kDrawables)) return;
    const int key = record->id;
    React(*record, kTaps);
    if (IsFruit(key)) kekeshu();
}

void Scene_B::call_back(std::vector<std::any>& arr) {
    AniData* record = TakeFinishedDrawing(arr);
    if (!record) return;
    ++drawoknums;
    BringOut(record->id);
    // Compared for equality, so the story starts at the moment the count reaches 4 and not again
    // should it go higher. BringOut has run by then, so the last picture's companions are out
    // before the story begins.
    if (drawoknums == kDrawings) {
        Check_Draw_end();
        StartSequence(DrawOver_Show());
    }
}

void Scene_B::BringOut(int key) {
    // Comes before the record is looked up, so the hint is settled even if the key has no record.
    // The key is translated first: the car, key 5, has hint target 3.
    MarkHintDone(HintTargetOf(kDrawables, key));
    AniData* record = Record(key);
    if (!record) return;
    switch (key) {
        case kTurtle:
            GameSound::Play(1042);
            GameSound::Play(1043);
            // Set on the track directly, because the track entry is needed to hook the return to
            // "idle". Without a "touch" animation there is no entry, and the turtle is left as it
            // is.
            if (engine::TrackEntry* tap = record->Has_Ani("touch") ? record->ani->state()->SetAnimation(0, "touch", false) : nullptr)
                tap->Complete += [self = engine::WeakRef<Scene_B>(this)](engine::TrackEntry*) {
                    // The scene is held weakly and the record looked up anew, because the
                    // animation ends later, when either may be gone.
                    if (AniData* drawn = self ? self->Record(kTurtle) : nullptr) drawn->play_ani("idle", true);
                };
            ShowRecord(kBluebird, true);
            if (AniData* bird = Record(kBluebird)) bird->play_ani("touch", false);
            break;
        case kHouse: record->play_ani("idle3", true); break;
        case kTree:
            record->play_ani("idle", true);
            // Goes through the whole chain, 13 included, within this one call.
            for (int fruit : kFruitChain) {
                ShowRecord(fruit, true);
                if (AniData* shown = Record(fruit)) shown->play_ani("idle", true);
            }
            break;
        case kCar:
            record->play_ani("idle", true);
            ShowRecord(kSignpost, true);
            if (AniData* sign = Record(kSignpost)) sign->play_ani("idle", true);
            break;
        default: break;
    }
}

// Plays the shake once and passes its length to IE_TouchAni_end, together with the loop "idle" and
// state 1. These match the tree's own row in kTaps, so the tree ends up the same after a shake as
// after a tap.
void Scene_B::kekeshu() {
    AniData* tree = Record(kTree);
    if (!tree) return;
    tree->play_ani("touch18", false);
    StartSequence(IE_TouchAni_end(kTree, tree->getanitimes("touch18"), "idle", 1));
}

// The 5 s give the last group time for its entrance before IE_Plot_1 takes over the camera.
engine::Sequence Scene_B::DrawOver_Show() {
    showdraw_other(0);
    co_await engine::Wait(5);
    StartSequence(IE_Plot_1());
}

// To the arrow puzzle.

engine::Sequence Scene_B::IE_Plot_1() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(false, true);
    GameSound::PlayPlot(1036);
    // Runs beside the camera tour, not after it. The tour's legs add up to 2 + 2 + 1.3 + 2.7 = 8
    // s, less than the 9.1 s of the narrator's visit, so the camera is home before IE_Plot_2 cuts
    // to the close-up. Keep the visit the longer of the two when changing either.
    StartSequence(IE_Plot_1_01());
    co_await IE_CameraTour(kTour);
}

engine::Sequence Scene_B::IE_Plot_1_01() {
    co_await IE_NarratorVisit(9.1f);
    StartSequence(IE_Plot_2());
}

// Sets the close-up camera that IE_Plot_3 and IE_Plot_4 go on using without setting it themselves.
// yang is there for 3 + 9 = 12 s and leaves in the same step in which the picture starts to fade.
engine::Sequence Scene_B::IE_Plot_2() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1037);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    Plot_yang_B();
    Play(yang.get(), "b02", false);
    co_await engine::Wait(3);
    GameSound::Play(kPictureSound);
    GameSound::PlayPlot(1038);
    ShowPlotAnimation(jing02.get(), "tuchang");
    co_await engine::Wait(9);
    Hide(yang.get());
    FadeOut(jing02.get());
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_B::IE_Plot_3() {
    co_await engine::Wait(0);
    Plot_baozi();
    Play(bao.get(), "b02", false);
    GameSound::PlayPlot(1039);
    co_await engine::Wait(6.5f);
    FadeOut(bao.get());
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_B::IE_Plot_4() {
    co_await engine::Wait(0);
    ShowPlotAnimation(shoutexie.get(), "animation2");
    // Both calls get the number 1040, but this one is the picture's sound and the next a line of
    // the story, so a change to kPictureSound must leave the second alone.
    GameSound::Play(kPictureSound);
    GameSound::PlayPlot(1040);
    co_await engine::Wait(6);
    Do_alpha(kFlashSeconds);
    FadeOut(shoutexie.get());
    StartSequence(IE_Plot_5());
}

// Also the entry point when the puzzle was left early. That is why it repeats the paseAllSkeleton
// call of IE_Plot_1 and sets up the cast and the camera itself.
engine::Sequence Scene_B::IE_Plot_5() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1041);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    Play(yang.get(), "b_juqing_jiandao", true);
    Play(xiong.get(), "b_juqing_jiandao", true);
    // bao's clip name differs from that of the other two, so the three are started one by one and
    // not through LoopFriends, which takes a single name.
    Play(bao.get(), "b_juqing_jindao", true);
    StartSequence(IE_Plot_BlockMask());
}

// Back from the won puzzle.

engine::Sequence Scene_B::IE_Plot_6() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(true, true);
    Plot_Showorhiden({kSignpost}, false);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    Plot_xiong_B();
    Play(xiong.get(), "b04", false);
    GameSound::PlayPlot(1044);
    co_await engine::Wait(2);
    Plot_Showorhiden({kSignpost}, true);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_6_01());
}

engine::Sequence Scene_B::IE_Plot_6_01() {
    co_await engine::Wait(0);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 2);
    // Stays on through all parts of IE_Plot_7 until IE_Plot_8 switches it off.
    SetActive(kuang.get(), true);
    LoopFriends("heihei");
    co_await engine::Wait(2);
    Do_alpha(kFlashSeconds);
    HideFriends();
    StartSequence(IE_Plot_7());
}

engine::Sequence Scene_B::IE_Plot_7() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1045);
    // The root's z going nowhere is the timer of the picture's sound.
    engine::Tween::DOLocalMoveZ(transform(), transform()->localPosition().z, 1.5f).OnComplete([] {
        GameSound::Play(kPictureSound);
    });
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    Plot_yang_B();
    Play(yang.get(), "b007jing_daiji", true);
    // yang leaves at 1.3 s and IE_Plot_7_01 then shows the picture, so the sound timed at 1.5 s
    // falls about 0.2 s after the picture appears.
    co_await engine::Wait(1.3f);
    Hide(yang.get());
    StartSequence(IE_Plot_7_01());
}

engine::Sequence Scene_B::IE_Plot_7_01() {
    co_await engine::Wait(0);
    ShowPlotAnimation(jing07.get(), "tuchang");
    co_await engine::Wait(9.5f);
    FadeOut(jing07.get(), kWaterfallFadeAlpha);
    StartSequence(IE_Plot_7_02());
}

engine::Sequence Scene_B::IE_Plot_7_02() {
    co_await engine::Wait(0);
    Plot_yang_B();
    Play(yang.get(), "b04", true);
    GameSound::PlayPlot(1046);
    co_await engine::Wait(2);
    FadeOut(yang.get());
    StartSequence(IE_Plot_7_03());
}

// bao is not faded out here: the flash ends the close-up, and IE_Plot_8 resets all the roles.
engine::Sequence Scene_B::IE_Plot_7_03() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1047);
    Plot_baozi();
    Play(bao.get(), "b04", false);
    co_await engine::Wait(2.7f);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_8());
}

engine::Sequence Scene_B::IE_Plot_8() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1048);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("daiji");
    SetActive(kuang.get(), false);
    co_await engine::Wait(6);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Show_xueqiao());
    // Undoes the paseAllSkeleton(true) of IE_Plot_6, so a new way out of this chain has to make
    // this call as well.
    paseAllSkeleton(false, SkeletonList);
}

}  // namespace Game
