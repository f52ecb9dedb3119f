/*
 * Runs the buttons, hints and photo popup that lie over the story scenes. A button that changes
 * scene doesn't load anything itself: it stores a wanted scene id in GameEntry, and the main,
 * previous and next buttons do nothing while that id still differs from the current one. The first
 * opening collects the form's objects and binds the taps, and every opening then puts the HUD back
 * to its plain state. Delayed work runs in sequences, with showbutani, isphoto and closestate
 * marking a pulse, a photo or a popup close under way. Photo taps are passed on to the running
 * PhotoGame.
 */
#include "game/ui/StoryuiCon.h"

#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "framework/debug/DebugWindow.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/ui/PhotoGame.h"
#include "game/ui/UIController.h"
#include "game/ui/UIExtension.h"

namespace Game {

STORY_REGISTER_COMPONENT(StoryuiCon);

namespace {

// The previous button swings towards 0.8 and rests at 0.6, the next button swings towards 1 and
// rests at 0.8. A yoyo with an odd loop count ends at its target and one with an even count at its
// start, so the rest scale is set explicitly when the swing ends.
constexpr float kPrevButAniScale = 0.8f;
constexpr int kPrevButAniLoops = 5;
constexpr float kPrevButRestScale = 0.6f;
constexpr float kNextButAniScale = 1;
constexpr int kNextButAniLoops = 6;
constexpr float kNextButRestScale = 0.8f;

template <class T>
T* ComponentOf(engine::GameObject* obj) {
    // Accepts null, so the result of ObjAt can be passed in directly; a missing object and a
    // missing component both give null.
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Leaving a chapter's mini-game by the home button reports which game was left.
void SendLeftGameEvent(int sceneId) {
    const Chapter* chapter = Chapter::OfScene(sceneId);
    if (chapter && chapter->IsGame(sceneId)) Analytics::Send(chapter->leftGameEvent);
}

// Entering a chapter by the next chapter button: its event and its once-only
// event (chapter A has none: the start button reports it).
void SendEnterChapterEvents(int sceneId) {
    const Chapter* chapter = Chapter::OfStory(sceneId);
    if (chapter && !chapter->enterByNextEvent.empty())
        Analytics::SendWithUser(chapter->enterByNextEvent, chapter->enterByNextUser);
}

// `id` when the game has that scene, else the start screen.
int SceneOrStart(int id) {
    GameEntry* entry = GameEntry::init();
    // Without a GameEntry no scene can be confirmed, so that case also falls back to the start
    // screen.
    return entry && entry->HasSceneID(id) ? id : SceneIds::kStartScreen;
}

const DRScenes* NowSceneRow() { return DataTableExtension::GetDataRow<DRScenes>(GameEntry::NowSceneId()); }

// The scene's chapter starts over, and the narrator curtain leads into the next one.
void ResetForChapterChange() {
    // The previous and next buttons run this before they ask for a scene, so that the story state
    // and curtain type are in place when the change is requested.
    if (SettingCon* settings = SettingCon::init()) settings->ResetStoryState();
    GameEntry::set_loaduiType(StoryuiCon::kNarratorCurtain);
}

PhotoGame* RunningPhotoGame(std::string_view asked) {
    PhotoGame* game = PhotoGame::Running();
    if (!game) engine::Log::Warning("Storyui: no photo game is running to {}.", asked);
    return game;
}
}  // namespace

const std::vector<StoryuiCon::DebugJump>& StoryuiCon::DebugJumps() {
    // Built once on the first call. Each chapter adds two names, so chapter A gives "A" for its
    // story and "Agame" for its game; the two home rooms follow. The names have to match the debug
    // buttons' object names, because c_click compares them exactly.
    static const std::vector<DebugJump> jumps = [] {
        std::vector<DebugJump> all;
        for (const Chapter& chapter : Chapter::All()) {
            const std::string letter(1, chapter.letter);
            all.push_back({letter, chapter.story.sceneId});
            all.push_back({letter + "game", chapter.game.sceneId});
        }
        all.push_back({"home", SceneIds::kHomeRoom});
        all.push_back({"home 2", SceneIds::kHomeRoom2});
        return all;
    }();
    return jumps;
}

bool StoryuiCon::ChangePending() {
    // A missing GameEntry counts as pending, so the buttons that ask here return before they use
    // it.
    return !GameEntry::init() || GameEntry::ChangeSceneId() != GameEntry::NowSceneId();
}

void StoryuiCon::UIOpen(const std::any&) {
    // The setup has to come first: the steps below work on the references it fills, and binding
    // only once keeps a tap from being handled again for each opening.
    if (TakeInstanceOnce()) SetUpOnce();
    closestate = false;
    ShowHomeButtonForScene();
    ShowDebugButtons();
    ResetForOpening();
}

void StoryuiCon::SetUpOnce() {
    TakeObjects();
    BindButtons();
}

void StoryuiCon::TakeObjects() {
    tomain_but = ObjAt(kToMainBut);
    laststory_but = ObjAt(kLastStoryBut);
    nextstory_but = ObjAt(kNextStoryBut);
    // Both ranges of debug buttons go into one list, so they are bound, labelled and shown
    // together. Clearing it first keeps a repeated call from adding them twice.
    scene_buts.clear();
    for (int i = 0; i < kDebugButCount; ++i) scene_buts.push_back(ObjAt(kFirstDebugBut + i));
    for (int i = 0; i < kHomeJumpButCount; ++i) scene_buts.push_back(ObjAt(kFirstHomeJumpBut + i));
    home_but = ObjAt(kHomeBut);
    changestory_but = ObjAt(kChangeStoryBut);
    A_gamebut = ObjAt(kAGameButs);
    photo_but = ObjAt(kPhotoBut);
    changecamera_but = ObjAt(kChangeCameraBut);
    F_gamenums = ObjAt(kFGameNums);
    fnums = ComponentOf<engine::Text>(ObjAt(kFNums));
    A_gamephoto = ObjAt(kAGamePhoto);
    showphoto = ComponentOf<engine::Image>(ObjAt(kShowPhoto));
    Save = ObjAt(kSave);
    cancel = ObjAt(kCancel);
    close = ObjAt(kClose);
    questionText = ObjAt(kQuestionText);
    agame_scale = ObjAt(kAGameScale);
    Textsaveok = ObjAt(kTextSaveOk);
    Textsavefailed = ObjAt(kTextSaveFailed);
    DrawLinetips = ObjAt(kDrawLineTips);
    finger_ani = ComponentOf<engine::SkeletonGraphic>(ObjAt(kFingerAni));
}

void StoryuiCon::BindButtons() {
    BindClick(changestory_but.get(), [this] { changestory_but_click(); });
    BindClick(home_but.get(), [this] { tomain_click(); });
    BindClick(tomain_but.get(), [this] { tomain_click(); });
    BindClick(laststory_but.get(), [this] { last_click(); });
    BindClick(nextstory_but.get(), [this] { next_click(); });
    BindClick(photo_but.get(), [this] { photo_but_click(); });
    BindClick(changecamera_but.get(), [this] { changecamera_but_click(); });
    BindClick(Save.get(), [this] { agame_Save_click(); });
    BindClick(cancel.get(), [this] { agame_cancel_click(); });
    BindClick(close.get(), [this] { agame_close_click(); });
    for (const engine::WeakRef<engine::GameObject>& button : scene_buts) {
        // The capture copies the weak reference, so the handler doesn't depend on the loop or on
        // scene_buts. The name is read at the tap, and a button destroyed by then is ignored.
        BindClick(button.get(), [this, button] {
            if (button) c_click(button->name());
        });
        // The debug buttons are labelled with their own names.
        engine::Text* label = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (label) label->text = button->name();
    }
}

void StoryuiCon::ShowHomeButtonForScene() {
    const DRScenes* row = NowSceneRow();
    // A scene without a table row counts as no mini-game and gets home_but. Exactly one of the two
    // buttons is asked to show, and both lead to tomain_click, which tells the cases apart again.
    const bool miniGame = row && row->IsStoryGame == 1;
    SetActive(tomain_but.get(), miniGame);
    SetActive(home_but.get(), !miniGame);
}

void StoryuiCon::ShowDebugButtons() {
    framework::DebugWindow* debug = GameEntry::Debugger();
    const bool open = debug && debug->activeWindow();
    // This runs on every update because the debug window can open or close while the HUD is up;
    // comparing first means SetActive is called only on a change.
    for (const engine::WeakRef<engine::GameObject>& button : scene_buts)
        if (button && button->activeSelf() != open) button->SetActive(open);
}

void StoryuiCon::ResetForOpening() {
    SetActive(DrawLinetips.get(), false);
    SetActive(F_gamenums.get(), false);
    SetActive(A_gamephoto.get(), false);
    SetActive(A_gamebut.get(), false);
    showlastandnextbut(false);
    showbutani = false;
    // A photo under way when the HUD last closed was never taken; the button works again.
    isphoto = false;
    SettingCon* settings = SettingCon::init();
    showorHideBut(settings && settings->isNewPlayer() == 1);
}

void StoryuiCon::UIUpdate(float, float) { ShowDebugButtons(); }

// The repeat sequence sees the lowered flag after its current wait and ends without another pulse.
void StoryuiCon::UIClose(bool, const std::any&) { showbutani = false; }

void StoryuiCon::show_right_but(bool state, bool tips) {
    ShowChapterButton(nextstory_but.get(), state);
    // Without tips a pulse already running is left as it is.
    if (tips) Set_butAni(true);
}

void StoryuiCon::showlastandnextbut(bool state, bool showani) {
    ShowChapterButton(laststory_but.get(), state);
    ShowChapterButton(nextstory_but.get(), state);
    Set_butAni(showani);
}

void StoryuiCon::showlastandnextbut(bool state) { showlastandnextbut(state, false); }

void StoryuiCon::ShowChapterButton(engine::GameObject* button, bool state) {
    if (!button) return;
    // The loop's state exists only once the button has been awake (shown).
    auto* loop = ComponentOf<engine::SkeletonGraphic>(button);
    if (!state && loop && loop->state()) loop->state()->ClearTracks();
    button->SetActive(state);
    if (state && loop && loop->state()) loop->state()->SetAnimation(0, kChapterButAnimation, true);
}

// False changes nothing, so it does not stop a pulse; ResetForOpening and UIClose lower the flag
// for that. With true the buttons pulse at once, and the old repeat is stopped first so that only
// one loop runs however often this is called.
void StoryuiCon::Set_butAni(bool showani) {
    if (!showani) return;
    showbutani = true;
    PulseChapterButtons();
    StopSequence(butAniRepeat_);
    butAniRepeat_ = StartSequence(IE_ButAniRepeat());
}

void StoryuiCon::PulseChapterButtons() {
    auto pulse = [](engine::GameObject* button, float to, int loops, float rest) {
        if (!button) return;
        engine::Transform* t = button->transform();
        // Two tweens on one transform would fight over its scale. The new swing starts from
        // whatever scale the old one had reached, and the rest scale at the end removes that
        // difference.
        engine::Tween::KillTweensOf(t);
        engine::Tween::DOScale(t, to, kButAniSeconds).SetLoops(loops, engine::LoopType::Yoyo).OnComplete([t, rest] {
            t->SetLocalScale({rest, rest, 1});
        });
    };
    pulse(laststory_but.get(), kPrevButAniScale, kPrevButAniLoops, kPrevButRestScale);
    pulse(nextstory_but.get(), kNextButAniScale, kNextButAniLoops, kNextButRestScale);
}

engine::Sequence StoryuiCon::IE_ButAniRepeat() {
    for (;;) {
        co_await engine::Wait(kButAniRepeatSeconds);
        // Checked after the wait rather than before it, because the flag may have been lowered in
        // the meantime.
        if (!showbutani) co_return;
        PulseChapterButtons();
    }
}

void StoryuiCon::showorhidenAgame_but(bool state) { SetActive(A_gamebut.get(), state); }

void StoryuiCon::showorHideBut(bool state) { SetActive(changestory_but.get(), state); }

void StoryuiCon::Show_fgamenums(int nums, bool state) {
    SetActive(F_gamenums.get(), state);
    if (!state) return;
    if (fnums)
        fnums->text = std::to_string(nums);
    else
        engine::Log::Warning("Storyui: chapter F's counter has no text for {}.", nums);
}

// Turns a scene point into the position the finger hint needs under its parent. It returns false,
// leaving local untouched, when the point can't be mapped or the hint is missing; callers may use
// the result and DrawLinetips only after true.
bool StoryuiCon::HudPointOf(engine::Vector2 worldPoint, engine::Vector3& local) const {
    const std::optional<engine::Vector3> onUI = UIExtension::SceneToUIPoint(worldPoint);
    if (!onUI || !DrawLinetips) return false;
    engine::Transform* parent = DrawLinetips->transform()->parent();
    // The hint is placed with SetLocalPosition, so the UI point is converted into its parent's
    // space; without a parent the two are the same. Setting z to 0 then keeps the hint in its
    // parent's plane.
    local = parent ? parent->InverseTransformPoint(*onUI) : *onUI;
    local.z = 0;
    return true;
}

void StoryuiCon::Show_DrawlineTips(bool state, float x, float y) {
    // The timer of an earlier hint goes first, or it would hide the new one before its full time
    // is up.
    StopSequence(hideTips_);
    hideTips_ = {};
    if (!state) {
        SetActive(DrawLinetips.get(), false);
        return;
    }
    engine::Vector3 local;
    if (!HudPointOf({x, y}, local)) {
        engine::Log::Warning("Storyui: the finger hint needs both cameras and its picture; it is not shown.");
        return;
    }
    DrawLinetips->transform()->SetLocalPosition(local);
    DrawLinetips->SetActive(true);
    // The animation state is asked for only after the hint has been activated, as with the chapter
    // buttons.
    if (engine::AnimationState* animation = finger_ani ? finger_ani->state() : nullptr)
        animation->SetAnimation(0, kFingerAnimation, true);
    hideTips_ = StartSequence(IE_HideTips());
}

engine::Sequence StoryuiCon::IE_HideTips() {
    co_await engine::Wait(kTipsSeconds);
    SetActive(DrawLinetips.get(), false);
}

void StoryuiCon::tomain_click() {
    btn_sount();
    if (ChangePending()) return;
    const DRScenes* row = NowSceneRow();
    // Scenes without a row or not marked as story ignore the button. A plain story scene goes to
    // the start screen, while a mini-game goes back to its story.
    if (!row || row->IsStory != 1) return;
    if (row->IsStoryGame != 1) {
        GameEntry::set_ChangeSceneId(SceneIds::kStartScreen);
        return;
    }
    const int game = GameEntry::NowSceneId();
    if (SettingCon* settings = SettingCon::init()) settings->SetStoryState(Constant::StoryState::GameBack_Er);
    // A mini-game's story is looked for at the id just below it: a game with id 12 would ask for
    // scene 11, or for the start screen if there is no 11. The game's own id is kept in a local
    // because the event below needs it after the change was requested.
    GameEntry::set_ChangeSceneId(SceneOrStart(game - 1));
    SendLeftGameEvent(game);
}

void StoryuiCon::last_click() {
    btn_sount();
    if (ChangePending()) return;
    ResetForChapterChange();
    GoToLastScene();
}

void StoryuiCon::GoToLastScene() {
    const int now = GameEntry::NowSceneId();
    // The chapters form a ring: from chapter A the previous one is chapter F. Scenes with an id
    // below chapter A have no previous chapter and ask for nothing.
    if (now == SceneIds::kChapterA) {
        GameEntry::set_ChangeSceneId(SceneIds::kChapterF);
        return;
    }
    if (now < SceneIds::kChapterA) return;
    GameEntry::set_ChangeSceneId(SceneOrStart(now - SceneIds::kChapterStep));
}

void StoryuiCon::next_click() {
    btn_sount();
    if (ChangePending()) return;
    ResetForChapterChange();
    GoToNextScene();
}

void StoryuiCon::GoToNextScene() {
    const int now = GameEntry::NowSceneId();
    if (now == SceneIds::kChapterF) {
        // Only the step from F round to A sets this mark, and it is set before the scene is
        // requested. This branch returns without sending the enter events.
        if (SettingCon* settings = SettingCon::init()) settings->set_storyFtoAstate(1);
        GameEntry::set_ChangeSceneId(SceneIds::kChapterA);
        return;
    }
    if (now > SceneIds::kChapterF) return;
    const int next = SceneOrStart(now + SceneIds::kChapterStep);
    GameEntry::set_ChangeSceneId(next);
    // Reports the scene really asked for, which may be the start screen rather than the computed
    // id.
    SendEnterChapterEvents(next);
}

void StoryuiCon::changestory_but_click() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->openui("changestoryui", "default", std::vector<std::any>{});
}

void StoryuiCon::c_click(const std::string& buttonName) {
    for (const DebugJump& jump : DebugJumps())
        if (buttonName == jump.buttonName) {
            GameEntry::set_ChangeSceneId(jump.sceneId);
            return;
        }
    engine::Log::Warning("Storyui: the debug button '{}' names no scene.", buttonName);
}

void StoryuiCon::photo_but_click() {
    // A second tap during the countdown would start another sequence and take a second photo. The
    // flag falls after the shot or at the next opening.
    if (isphoto) return;
    isphoto = true;
    GameSound::PlayPlot(kCountdownPlotSoundId);
    StartSequence(IE_TakePhoto());
}

engine::Sequence StoryuiCon::IE_TakePhoto() {
    co_await engine::Wait(kCountdownSeconds);
    GameSound::PlayUI(kShutterSoundId);
    // The game is looked up after the countdown, since it may have ended meanwhile; without one a
    // warning is logged and the button is freed all the same.
    if (PhotoGame* game = RunningPhotoGame("take a photo")) {
        GameEntry* entry = GameEntry::init();
        game->TakePhoto(entry ? entry->mainCamera() : nullptr, kPhotoPixels);
    }
    isphoto = false;
}

void StoryuiCon::changecamera_but_click() {
    btn_sount();
    if (PhotoGame* game = RunningPhotoGame("switch cameras")) game->ChangeCamera();
}

void StoryuiCon::show_agame_obj(std::shared_ptr<engine::Texture> photo) {
    // An earlier save leaves its result text showing and the question and buttons hidden, so each
    // of them is set again here.
    SetActive(Textsaveok.get(), false);
    SetActive(Textsavefailed.get(), false);
    SetActive(questionText.get(), true);
    SetActive(Save.get(), true);
    SetActive(cancel.get(), true);
    SetActive(A_gamephoto.get(), true);
    if (!photo) engine::Log::Warning("Storyui: the photo popup was given no photo.");
    if (showphoto && photo) showphoto->set_sprite(AssetUtility::text2dToSprite(std::move(photo)));
    if (!agame_scale) {
        engine::Log::Warning("Storyui: the photo popup has no box to show.");
        return;
    }
    engine::Transform* box = agame_scale->transform();
    // The box is scaled to zero while inactive, so it doesn't flash at its old size before it
    // grows in.
    agame_scale->SetActive(false);
    box->SetLocalScale({0, 0, 0});
    agame_scale->SetActive(true);
    engine::Tween::DOScale(box, 1, kPopupSeconds).SetEase(engine::Ease::OutBack);
}

void StoryuiCon::agame_Save_click() {
    btn_sount();
    PhotoGame* game = RunningPhotoGame("save the photo");
    // No running game counts as a failed save, so exactly one of the two result texts is asked to
    // show. The question and its buttons make way for it.
    const bool saved = game && game->SavePhoto();
    SetActive(Textsaveok.get(), saved);
    SetActive(Textsavefailed.get(), !saved);
    SetActive(questionText.get(), false);
    SetActive(Save.get(), false);
    SetActive(cancel.get(), false);
    // The delay leaves the result text on screen long enough to be read; cancel and close pass 0
    // and shrink the popup at once.
    Close_aGame(kSavedNoteSeconds);
}

void StoryuiCon::agame_cancel_click() {
    btn_sount();
    Close_aGame(0);
}

void StoryuiCon::agame_close_click() {
    btn_sount();
    Close_aGame(0);
}

void StoryuiCon::Close_aGame(float times) {
    if (times <= 0)
        CloseAGameNow();
    else
        StartSequence(IE_Close_aGame(times));
}

engine::Sequence StoryuiCon::IE_Close_aGame(float times) {
    co_await engine::Wait(times);
    CloseAGameNow();
}

void StoryuiCon::CloseAGameNow() {
    // Further calls are ignored while the box shrinks. The flag is released once the popup is
    // hidden, at once when there is no box to shrink, so the next popup can be closed again.
    if (closestate) return;
    closestate = true;
    // Set before the shrink starts, so the story state changes at the close itself and not when
    // the animation ends.
    if (SettingCon* settings = SettingCon::init()) settings->SetStoryState(Constant::StoryState::GameBack);
    if (!agame_scale) {
        SetActive(A_gamephoto.get(), false);
        closestate = false;
        return;
    }
    engine::Transform* box = agame_scale->transform();
    // Starts the shrink from full size even if the popup was still growing in.
    box->SetLocalScale({1, 1, 1});
    engine::Tween::DOScale(box, 0, kPopupSeconds).SetEase(engine::Ease::InBack).OnComplete([this] {
        SetActive(A_gamephoto.get(), false);
        closestate = false;
    });
}

}  // namespace Game
