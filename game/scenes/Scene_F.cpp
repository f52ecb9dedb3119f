/*
 * Runs the snowy chapter as one chain. Start takes the animated objects and loads the cast, and
 * the cast's callback opens the chapter. On a fresh visit the player drives it: a tap opens the
 * drawing screen, call_back counts each finished drawing and brings out its props, and the fourth
 * starts DrawOver_Show. From there each plot sequence starts the next, up to the camera move of
 * IE_Plot_5. The four key lists split keys 1 to 18 between them with none listed twice, so a new
 * prop has to join exactly one list.
 */
#include "game/scenes/Scene_F.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_F);

namespace {

constexpr const char* kFriendSkin = "rs_yifu";
constexpr const char* kNarratorSkin = "rs";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kTourCameraSize = 3;
constexpr float kFlashSeconds = 1;
constexpr float kAfterDrawingsSeconds = 7.5f;
constexpr float kNarratorVisitWait = 10.3f;

// Each drawable key and the hint target its frame sits at.
constexpr DrawingTask kDrawables[] = {{2, 2}, {3, 1}, {4, 0}, {5, 3}};

// Keys, sounds, reaction (tap, loop afterwards, next state), in state. Keys
// 3, 4 and 11 answer two ways in turn, 17 and 18 three; key 1 keeps the last
// pose of its tap. A prop without its tap animation stays busy for good.
const TapTable kTaps = {{
                            {{1}, {}, {"touch", "", 1}},
                            {{2}, {1128}, {"touch", "idle2", 1}},
                            {{3}, {1127}, {"touch", "idle2", 2}, 1},
                            {{3}, {1127}, {"touch2", "idle2", 1}, 2},
                            {{4}, {1126}, {"touch", "idle2", 2}, 1},
                            {{4}, {1126}, {"touch2", "idle2", 1}, 2},
                            {{5}, {1070}, {"touch2", "idle2", 1}},
                            {{6, 8, 14, 15, 16}, {1125}},
                            {{7}, {1141}},
                            {{9}, {1143}},
                            {{10}, {1142}},
                            {{11}, {1144}, {"touch", "idle", 2}, 1},
                            {{11}, {1144}, {"touch2", "idle", 1}, 2},
                            {{12}, {1146}},
                            {{13}, {1145}},
                            {{17}, {1139}, {"touch1", "idle", 2}, 1},
                            {{17}, {1139}, {"touch2", "idle", 3}, 2},
                            {{17}, {1139}, {"touch3", "idle", 1}, 3},
                            {{18}, {1130}, {"touch1", "idle", 2}, 1},
                            {{18}, {1130}, {"touch2", "idle", 3}, 2},
                            {{18}, {1130}, {"touch3", "idle", 1}, 3},
                        },
                        true};

// The camera tour of the story into the mini-game.
constexpr CameraLeg kTour[] = {
    {{4.4f, -0.2f}, kTourCameraSize, 2.3f},
    {{3.8f, 1.9f}, kTourCameraSize, 1.7f},
    {{-4.2f, -0.58f}, kTourCameraSize, 1.7f},
    {{0, 0}, StoryComm::kDesignCameraSize, 2},
};

}  // namespace

// Set before Start runs, so the head start is already known when interscene(0) enters key 14.
Scene_F::Scene_F() { entranceStart = {{kLateEntranceKey, kLateEntranceSkip}}; }

void Scene_F::Start() {
    objlist = GetComponent<GameObjList>();
    // Read before LoadCast, because Initok, run from its callback, opens the chapter by this
    // state. Without settings the state keeps the value it had.
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->GetStoryState();
    if (objlist)
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated,
                                       .keyOffset = kKeyOffset, .drawingTasks = showdraw});
    else
        engine::Log::Error("Scene_F: the scene '{}' has no object list", name());
    LoadCast({kFriendSkin, kFriendSkin, kFriendSkin, kNarratorSkin}, [this](std::vector<std::any>&) { Initok(); });
    // Has to follow TakeAnimatedObjects: it looks the bottom keys up in SkeletonList, which is
    // filled there.
    AssetUtility::ResetPos_bottom(bottomKeys, SkeletonList);
    HangFromTopEdge({kTopKey});
}

void Scene_F::Update() { Check_Update(); }

// showdraw_item calls this on fresh and finished visits alike, so key 18 is given its writing long
// before the drawing of key 5 brings it out.
void Scene_F::Lang() { WearLanguageSkin(signKeys); }

// The groups.

void Scene_F::interscene(int state) { EnterOrShowGroup(initlist, state, "idle", true); }

void Scene_F::showdraw_item(int state) {
    Lang();
    if (state == 0) {
        EnterGroup(showdraw, "");
        return;
    }
    ShowGroup(showdraw, "idle2", true);
    // State 1 is where the turn-taking rows of kTaps begin: key 3 answers a first tap with "touch"
    // and goes to state 2, whose row plays "touch2" and leads back to 1.
    for (int key : showdraw)
        if (AniData* record = Record(key)) record->state = 1;
}

void Scene_F::showdraw_other(int state) { EnterOrShowGroup(showitem, state, "", true); }

void Scene_F::showdrawover_item() { ShowGroup(drawovershow, "idle", true); }

void Scene_F::ShowAllGroups() {
    interscene(1);
    showdraw_item(1);
    showdraw_other(1);
    showdrawover_item();
}

void Scene_F::Initok() {
    // A fresh visit enters two of the four groups; drawovershow waits for single drawings and
    // showitem for the fourth.
    OpenByStoryState({.fresh =
                          [this] {
                              interscene(0);
                              showdraw_item(0);
                          },
                      .finished = [this] { ShowAllGroups(); },
                      .afterGame = [this] { return IE_Plot_GameBack(); },
                      .intoGameAgain = [this] { return IE_Plot_5(); }});
}

// Taps and drawings.

void Scene_F::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    AniData* record = TakeTap(go);
    // A null record means the tap is not to be answered. An untraced picture spends the tap on
    // opening the drawing screen, so the reactions in kTaps are left to traced pictures and plain
    // props.
    if (!record || OpenIfUntraced(*record, go, kDrawables)) return;
    React(*record, kTaps);
}

void Scene_F::call_back(std::vector<std::any>& arr) {
    AniData* record = TakeFinishedDrawing(arr);
    if (!record) return;
    ++drawoknums;
    // Comes before the count is tested, so the fourth drawing brings out its own props before
    // DrawOver_Show enters the rest. The count passes kDrawings once, which keeps the story from
    // starting twice.
    BringOut(*record);
    if (drawoknums == kDrawings) {
        Check_Draw_end();
        StartSequence(DrawOver_Show());
    }
}

void Scene_F::BringOut(AniData& drawn) {
    // Keys and hint targets run in different orders: the drawing of key 4 settles target 0, that
    // of key 2 target 2.
    MarkHintDone(HintTargetOf(kDrawables, drawn.id));
    switch (drawn.id) {
        case 2:
            ShowThenLoop(drawn.id, "touch", "idle2");
            ShowRecord(8, true);
            if (AniData* record = Record(8)) record->play_ani("ruchang", false);
            // Leaves early on purpose: the shared ending below would replace the "touch" just
            // started with "idle2" at once, and would add the second chime.
            return;
        case 4:
            ShowThenLoop(17, "touch", "idle");
            ShowGroup({11, 12}, "idle", true);
            break;
        case 5:
            ShowGroup({13}, "idle", true);
            ShowThenLoop(18, "touch", "idle");
            break;
        // Key 3 lands here: it brings out no other prop and gets just the shared ending.
        default: break;
    }
    drawn.play_ani("idle2", true);
    StartSequence(IE_SecondChime());
}

void Scene_F::ShowThenLoop(int key, const char* first, const char* then) {
    AniData* record = Record(key);
    // Checked before the object is switched on, so a record without a skeleton stays hidden.
    if (!record || !record->ani) return;
    SetActive(record->obj(), true);
    record->play_ani(first, false);
    // Queued behind the first animation with no extra delay; setting it directly would cut the
    // first one off.
    record->ani->state()->AddAnimation(0, then, true, 0);
}

engine::Sequence Scene_F::IE_SecondChime() {
    co_await engine::Wait(kSecondChimeSeconds);
    GameSound::Play(kDrawnSound);
}

engine::Sequence Scene_F::DrawOver_Show() {
    showdraw_other(0);
    // Leaves the last props time for their entrance before the story begins.
    co_await engine::Wait(kAfterDrawingsSeconds);
    StartSequence(IE_Plot_1());
}

// To the fruit game.

engine::Sequence Scene_F::IE_Plot_1() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1145);
    alpha_white_state(false, true);
    // Started beside the tour, not awaited, so that the narrator comes while the camera travels.
    // The story goes on from that sequence; the end of the tour starts nothing.
    StartSequence(IE_Plot_1_01());
    co_await IE_CameraTour(kTour);
}

engine::Sequence Scene_F::IE_Plot_1_01() {
    co_await IE_NarratorVisit(kNarratorVisitWait);
    StartSequence(IE_Plot_2());
}

engine::Sequence Scene_F::IE_Plot_2() {
    co_await engine::Wait(0);
    // Backdrop and close camera are set once here and hold for all three friends; IE_Plot_3 and
    // IE_Plot_4 rely on them, and IE_Plot_5 undoes both.
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(yang.get(), &StoryComm::Plot_yang, 1146, "f15");
    co_await engine::Wait(3.4f);
    Hide(yang.get());
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_F::IE_Plot_3() {
    co_await engine::Wait(0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1147, "f15");
    co_await engine::Wait(1.5f);
    Hide(bao.get());
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_F::IE_Plot_4() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1148, "f15");
    // Unlike the two friends before, xiong is not hidden after the wait: IE_Plot_5 follows at once
    // and resets all the roles.
    co_await engine::Wait(6.7f);
    StartSequence(IE_Plot_5());
}

engine::Sequence Scene_F::IE_Plot_5() {
    co_await engine::Wait(0);
    // Sets up props, backdrop, roles and camera by itself, because a visit after a game left early
    // starts here without the plots before it.
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1149);
    StartSequence(IE_Plot_BlockMask());
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("daiji");
}

// Back from the won game.

engine::Sequence Scene_F::IE_Plot_GameBack() {
    co_await engine::Wait(0);
    Do_alpha(kFlashSeconds);
    paseAllSkeleton(false, SkeletonList);
    StartSequence(IE_Show_xueqiao());
}

}  // namespace Game
