/*
 * Plays the chapter's story as a chain of timed coroutines over a scene of tappable objects. Start
 * collects the objects and loads the cast; the load callback runs Initok, which picks an entry
 * from the saved settings: the finished scene, the way on to the photo booth, the opening story or
 * the return from the booth. The IE_ sequences show a shot, wait fixed times and hand over through
 * StartSequence, so the story's order lies in those calls. Taps are answered from kTaps.
 */
#include "game/scenes/Scene_A.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/story/AniAlphaShow.h"
#include "game/story/EventTriggerListener.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_A);

namespace {

namespace Events = Constant::AdjestEvent;

constexpr const char* kSkin = "duifu";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kFlashSeconds = 1;
// The first picture of plot 7_1 grows from half its size as it fades in; the second only fades in.
constexpr float kPictureScale = 0.5f;
constexpr float kPictureGrownScale = 0.9f;
constexpr int kIrisSound = 1147;
constexpr int kFanfare = 1166;

// Keys of the scene's own animated objects that the plots move.
constexpr int kFriendsHouse = 2;
constexpr int kBalloon = 3;  // stays still until the opening story has been told
constexpr int kPhotoStudio = 5;
constexpr int kTownSign = 14;  // its skins carry the writing of each language
constexpr int kHomeHouse = 15;
constexpr int kFestiveBurst = 16;
constexpr int kWelcomeArch = 23;

// Keys, sounds, reaction (tap, loop afterwards, next state), in state; any
// other object answers "touch", then "idle", state 1, silently.
const TapTable kTaps = {{
    {{2}, {1027}},
    {{3}, {1036}, {"touch", "idle", 2}, 1},
    {{3}, {1036}, {"touch2", "idle2", 1}, 2},
    {{4}, {1037}},
    {{5, 6, 7, 11, 23, 25}, {1029}},
    {{9}, {1029}, {"touch2", "idle", 2}, 1},
    {{9}, {1029}, {"touch2", "idle2", 1}, 2},
    {{10}, {1033}},
    {{14}, {1034}},
    {{8, 17, 18, 19, 20}, {1035}, {"touch", "", 2}, 1},
    {{8, 17, 18, 19, 20}, {1035}, {"touch2", "idle", 1}, 2},
    {{21, 22}, {1029}, {"touch", "idle", 2}, 1},
    {{21, 22}, {1029}, {"touch", "idle2", 1}, 2},
    {{24}, {1029}, {"touch", "idle", 2}, 1},
    {{24}, {1029}, {"touch2", "idle", 1}, 2},
}};

// Keeps z, so a moved object stays at its depth; a null object is ignored.
void MoveLocalXY(engine::GameObject* obj, float x, float y) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    t->SetLocalPosition({x, y, t->localPosition().z});
}

}  // namespace

// The records and plot objects are taken before LoadCast because its callback works on them
// through Initok and Lang. _storystate is read here and used later by Initok. A scene without an
// object list logs an error and still loads its cast.
void Scene_A::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->storyastate();
    if (objlist) {
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated, .onlyTouchable = true});
        TakePlotObjects(*objlist);
    } else {
        engine::Log::Error("Scene_A: the scene '{}' has no object list", name());
    }
    LoadCast({kSkin, kSkin, kSkin, kSkin}, [this](std::vector<std::any>& arr) { LoadCallBack(arr); });
    PinToScreenEdges();
}

void Scene_A::TakePlotObjects(GameObjList& list) {
    plot002 = TakePlotAnimation(list, kPlot002);
    plot004 = TakePlotAnimation(list, kPlot004);
    p008_1 = TakePlotObject(list, kPicture1);
    p008_2 = TakePlotObject(list, kPicture2);
    plot1bg = TakePlotObject(list, kPlot1Backdrop);
}

void Scene_A::PinToScreenEdges() {
    AssetUtility::ResetPos_bottom({10, 11, kTownSign}, SkeletonList);
    // The sky's pieces hang from the top edge where they were drawn.
    HangFromTopEdge({12, 13});
}

void Scene_A::Update() { Check_Update(); }

void Scene_A::LoadCallBack(std::vector<std::any>&) {
    Initok();
    Lang();
}

void Scene_A::Lang() { WearLanguageSkin({kTownSign}); }

// Records whose keys are in endshow are left as they are. Showing also restarts the idle loops,
// stills the balloon and plays the entrance sound. Callers that want a different look, such as the
// home house in place of the friends' house, set it after this call, because the loop would undo
// it.
void Scene_A::interscene(bool show) {
    for (auto& [key, record] : SkeletonList) {
        if (std::find(endshow.begin(), endshow.end(), key) != endshow.end()) continue;
        SetActive(record.obj(), show);
        if (show) record.play_ani("idle", true);
    }
    if (!show) return;
    if (AniData* balloon = Record(kBalloon)) {
        balloon->play_ani("idle", false);
        SetTimeScale(balloon, 0);
    }
    GameSound::Play(kEntranceSound);
}

// The first match wins: storyoverToA, then storyFtoAstate, then _storystate. The first two are set
// back to 0 when used, so a later visit does not repeat them. A state outside the three cases
// starts no sequence.
void Scene_A::Initok() {
    CloseLoadUI();
    SettingCon* settings = SettingCon::init();
    if (!settings) return;
    StoryuiCon* hud = StoryuiCon::init.get();
    if (settings->isNewPlayer() == 1) {
        if (hud)
            hud->show_right_but(true, false);
        else
            engine::Log::Warning("Scene_A: there is no story HUD to show the next chapter button");
    }
    // IE_Plot_GotoStart sets this flag at the end of the story. The scene then opens in its
    // finished look with a dialog, and the method returns before a story sequence can start.
    if (settings->storyoverToA() == 1) {
        settings->set_storyoverToA(0);
        interscene(true);
        ShowRecord(kFriendsHouse, false);
        ShowRecord(kHomeHouse, true);
        if (xueqiao) xueqiao->gameObject()->SetActive(true);
        Play(xueqiao.get(), "idle2", true);
        Add_xueqiao_click();
        if (UIController* ui = UIController::init())
            ui->openui("changestoryui", "default", std::any(std::vector<std::any>{std::any(1)}));
        return;
    }
    if (settings->storyFtoAstate() == 1) {
        settings->set_storyFtoAstate(0);
        interscene(true);
        ShowRecord(kFriendsHouse, false);
        ShowRecord(kHomeHouse, true);
        StartSequence(IE_Plot_11());
        Analytics::SendWithUser(Events::BacksceneA_Event, Events::BacksceneA_User);
        return;
    }
    switch (_storystate) {
        case Constant::StoryState::ReStart:
            interscene(true);
            StartSequence(IE_Start_Plot());
            break;
        case Constant::StoryState::GameBack:
        case Constant::StoryState::GameBack_Er:
            interscene(true);
            StartSequence(IE_Plot_12());
            // The button test above has already run, so this value shows the next chapter button
            // only when Initok runs again.
            settings->set_isNewPlayer(1);
            break;
        default: break;
    }
}

// Without a record from TakeTap the tap is dropped. The rows of kTaps are chosen by key and state:
// object 3 in state 1 plays "touch", loops "idle" and goes to state 2, where the next tap plays
// "touch2", loops "idle2" and returns to 1.
void Scene_A::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    if (AniData* record = TakeTap(go)) React(*record, kTaps);
}

// The opening story.

engine::Sequence Scene_A::IE_Start_Plot() {
    alpha_white_state(false, true);
    co_await engine::Wait(0);
    // IE_Plot_9_01 makes the matching call with false. Until then IE_Plot_1 sets the friends'
    // house's own time scale to 1 for its animation.
    paseAllSkeleton(true, SkeletonList);
    StartSequence(IE_Plot_1());
}

// Takes 6.5 seconds, 4 for the house and 2.5 for the mask. The waits do not follow the animation,
// so a change to its length needs a change here as well.
engine::Sequence Scene_A::IE_Plot_1() {
    co_await engine::Wait(0);
    SetActive(plot1bg.get(), true);
    SetTimeScale(Record(kFriendsHouse), 1);
    SetCamera({-6.9f, 0.5f}, kPlotCameraSize, 0, 0);
    StartSequence(IE_Plot_1_01());
    GameSound::PlayFile("Mainflow_01");
    if (AniData* house = Record(kFriendsHouse)) house->play_ani("touch3", false);
    co_await engine::Wait(4);
    if (Mask)
        Mask->Setval(0.48f, 0.44f, 1, [mask = Mask] {
            // The mask is tested again because it may be gone when the callback runs. Centring it
            // and switching it off undoes what IE_Plot_1_01 did.
            if (!mask) return;
            MoveLocalXY(mask->gameObject(), 0, 0);
            mask->gameObject()->SetActive(false);
        });
    co_await engine::Wait(2.5f);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_2());
}

// Puts the mask at -6.9, 0.5, the point IE_Plot_1 aims the camera at; the two must be changed
// together.
engine::Sequence Scene_A::IE_Plot_1_01() {
    co_await engine::Wait(0);
    if (Mask)
        Mask->Setval(0.45f, 0.48f, 0, [mask = Mask] {
            if (!mask) return;
            MoveLocalXY(mask->gameObject(), -6.9f, 0.5f);
            mask->gameObject()->SetActive(true);
        });
}

engine::Sequence Scene_A::IE_Plot_2() {
    co_await engine::Wait(0);
    SetActive(plot1bg.get(), false);
    GameSound::Play(1030);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    ShowPlotAnimation(plot004.get(), "A_002-004");
    GameSound::Play(1163);
    co_await engine::Wait(2.2f);
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_A::IE_Plot_3() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1013);
    co_await engine::Wait(3);
    GameSound::PlayPlot(1014);
    co_await engine::Wait(4);
    FadeOut(plot004.get());
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_A::IE_Plot_4() {
    co_await engine::Wait(0);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_5());
}

engine::Sequence Scene_A::IE_Plot_5() {
    co_await engine::Wait(0);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 0);
    GameSound::PlayPlot(1017);
    LoopFriends("a_005");
    StartSequence(IE_Plot_5_01());
    co_await engine::Wait(9.2f);
    SetActive(plot1bg.get(), false);
    StartSequence(IE_Plot_6());
}

engine::Sequence Scene_A::IE_Plot_5_01() {
    co_await engine::Wait(3.5f);
    SetActive(plot1bg.get(), true);
    HideFriends();
    SetCamera({-7.07f, -0.22f}, kPlotCameraSize, 0, 0.5f);
    co_await engine::Wait(0.5f);
    if (AniData* home = Record(kHomeHouse)) {
        home->play_ani("idle", true);
        if (engine::GameObject* obj = home->obj()) obj->GetOrAddComponent<AniAlphaShow>()->SetAlpha_show(1);
    }
    co_await engine::Wait(1.5f);
    StartSequence(IE_Plot_5_02());
}

engine::Sequence Scene_A::IE_Plot_5_02() {
    co_await engine::Wait(1);
    if (engine::GameObject* home = RecordObject(kHomeHouse)) home->GetOrAddComponent<AniAlphaShow>()->SetAlpha_hide(1);
}

// IE_Plot_6, IE_Plot_7 and IE_Plot_9 share one pattern: ready a role, play its animation once,
// wait, and remove the role before the next sequence, which would otherwise show both.
engine::Sequence Scene_A::IE_Plot_6() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1018);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    Plot_yang();
    Play(yang.get(), "a01_2", false);
    co_await engine::Wait(5.5f);
    FadeOut(yang.get());
    StartSequence(IE_Plot_7());
}

engine::Sequence Scene_A::IE_Plot_7() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1019);
    Plot_xiong();
    Play(xiong.get(), "a_007", false);
    co_await engine::Wait(3);
    GameSound::PlayPlot(1020);
    co_await engine::Wait(1.5f);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_7_1());
}

engine::Sequence Scene_A::IE_Plot_7_1() {
    alpha_white_state(false, true);
    co_await engine::Wait(0);
    // The first picture ends at 0.9, while the second gets 0.5 as both scales and so keeps its
    // size. Each has 3.5 seconds, and the first is hidden before the second is shown.
    ShowPicture(p008_1.get(), kPictureScale, kPictureGrownScale);
    co_await engine::Wait(3.5f);
    HidePicture(p008_1.get());
    ShowPicture(p008_2.get(), kPictureScale, kPictureScale);
    co_await engine::Wait(3.5f);
    HidePicture(p008_2.get());
    StartSequence(IE_Plot_8());
}

// plot002 is shared: it plays "A_08" here, "A_09" in IE_Plot_9_01, and "A_08" again in
// IE_Plot_11_01, where it can be tapped.
engine::Sequence Scene_A::IE_Plot_8() {
    co_await engine::Wait(0);
    GameSound::Play(kIrisSound);
    ShowPlotAnimation(plot002.get(), "A_08");
    co_await engine::Wait(3.9f);
    Hide(plot002.get());
    StartSequence(IE_Plot_9());
}

engine::Sequence Scene_A::IE_Plot_9() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1021);
    Plot_baozi();
    Play(bao.get(), "a_009", false);
    co_await engine::Wait(3);
    GameSound::PlayPlot(1022);
    co_await engine::Wait(3);
    Do_alpha(kFlashSeconds);
    Hide(bao.get());
    StartSequence(IE_Plot_9_01());
}

engine::Sequence Scene_A::IE_Plot_9_01() {
    co_await engine::Wait(0);
    paseAllSkeleton(false, SkeletonList);
    // interscene set the balloon's time scale to 0 separately, so it is set back separately too.
    SetTimeScale(Record(kBalloon), 1);
    if (AniData* house = Record(kFriendsHouse)) house->play_ani("idle", true);
    ShowPlotAnimation(plot002.get(), "A_09");
    co_await engine::Wait(5);
    Hide(plot002.get());
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Show_xueqiao());
}

// On to the photo booth.

engine::Sequence Scene_A::IE_Plot_11() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    if (AniData* studio = Record(kPhotoStudio)) studio->play_ani("idle2", true);
    if (AniData* balloon = Record(kBalloon)) {
        balloon->play_ani("idle2", false);
        SetTimeScale(balloon, 0);
    }
    if (AniData* arch = Record(kWelcomeArch)) {
        SetActive(arch->obj(), true);
        arch->play_ani("idle", true);
    }
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 0);
    GameSound::PlayPlot(1026);
    LoopFriends("a01_1");
    StartSequence(IE_Plot_11_002());
    co_await engine::Wait(5.5f);
    HideFriends();
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_14());
}

// Runs beside IE_Plot_11. The fanfare sounds at 0 and 1.4 seconds, and the burst, which loops, is
// hidden at 2.8, before that sequence's 5.5 seconds are up.
engine::Sequence Scene_A::IE_Plot_11_002() {
    co_await engine::Wait(0);
    GameSound::Play(kFanfare);
    if (AniData* burst = Record(kFestiveBurst)) {
        SetTimeScale(burst, 1);
        SetActive(burst->obj(), true);
        burst->play_ani("ruchang", true);
    }
    co_await engine::Wait(1.4f);
    GameSound::Play(kFanfare);
    co_await engine::Wait(1.4f);
    ShowRecord(kFestiveBurst, false);
}

engine::Sequence Scene_A::IE_Plot_14() {
    co_await engine::Wait(0);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    GameSound::PlayPlot(1029);
    Plot_xiong();
    Play(xiong.get(), "end", false);
    co_await engine::Wait(4.4f);
    FadeOut(xiong.get());
    // The target is the current id plus 1, so this step relies on scene ids following the story's
    // order.
    GameEntry::set_ChangeSceneId(GameEntry::NowSceneId() + 1);
}

// Back from the photo booth.

engine::Sequence Scene_A::IE_Plot_12() {
    // The return runs IE_Plot_12, IE_Plot_13 and then IE_Plot_11_01, whatever their numbers
    // suggest; the last one ends by waiting for a tap.
    alpha_white_state(true, true);
    co_await engine::Wait(0);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    GameSound::PlayPlot(1027);
    Plot_baozi();
    Play(bao.get(), "a01_2", false);
    co_await engine::Wait(3);
    FadeOut(bao.get());
    StartSequence(IE_Plot_13());
}

engine::Sequence Scene_A::IE_Plot_13() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1028);
    Plot_yang();
    Play(yang.get(), "a17", false);
    co_await engine::Wait(5);
    FadeOut(yang.get());
    StartSequence(IE_Plot_11_01());
}

engine::Sequence Scene_A::IE_Plot_11_01() {
    co_await engine::Wait(0);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    GameSound::Play(kIrisSound);
    GameSound::PlayPlot(1171);
    ShowPlotAnimation(plot002.get(), "A_08");
    // The click listener is added only after this wait, so an earlier tap does not start the
    // ending.
    co_await engine::Wait(12.3f);
    GameSound::PlayMusic(1165);
    if (!plot002) co_return;
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(plot002->gameObject()))
        listener->onPointerClick +=
            [this](engine::GameObject* go, engine::PointerEventData& data) { plot002_ani_click(go, data); };
    Play(plot002.get(), "jiangpai  idle", true);
}

void Scene_A::plot002_ani_click(engine::GameObject*, engine::PointerEventData&) {
    // Only the first tap passes; another would send the event again and start the ending twice.
    if (closestate) return;
    closestate = true;
    Analytics::Send(Events::Pass_level_Click);
    GameSound::Play(kFanfare);
    Play(plot002.get(), "jiangpai touch", false);
    // The ending starts when this 3 second tween completes. The weak reference covers a scene
    // destroyed in the meantime, whose members the callback must not touch.
    engine::Tween::DOLocalMoveZ(transform(), 0, 3).OnComplete([self = engine::WeakRef<Scene_A>(this)] {
        if (self) self->StartSequence(self->IE_Plot_BlockMask());
    });
}

engine::Sequence Scene_A::IE_Plot_BlockMask() {
    co_await engine::Wait(0.5f);
    GameSound::Play(kIrisSound);
    if (Mask) {
        Mask->gameObject()->SetActive(true);
        Mask->Setval(0.45f, 0.52f, 2);
    }
    co_await engine::Wait(2);
    StartSequence(IE_Plot_GotoStart());
}

engine::Sequence Scene_A::IE_Plot_GotoStart() {
    co_await engine::Wait(0);
    // Set before the change of scene is requested, because Initok reads it on the next visit to
    // open the finished scene. The target id likewise goes in before the request itself.
    if (SettingCon* settings = SettingCon::init()) settings->set_storyoverToA(1);
    GameEntry::set_ChangeSceneId(SceneIds::kChapterA);
    GameEntry::set_ChangeScene(true);
}

}  // namespace Game
