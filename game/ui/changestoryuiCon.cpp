/*
 * Each opening goes through UIOpen, which keeps the caller's list, slides the board in and hides
 * the HUD button; UIClose brings that button back. The kept list picks the mode: a leading int 1
 * adds the music and the finger hints and makes the close button restart chapter A. Taps do not
 * act at once but hand their work to SlideOut, which runs it when the board is out. A change of
 * scene is only requested here, through values set on GameEntry.
 */
#include "game/ui/changestoryuiCon.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "game/core/Analytics.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/ButtonNumber.h"
#include "game/ui/UIController.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

STORY_REGISTER_COMPONENT(changestoryuiCon);

namespace {

constexpr const char* kFormName = "changestoryui";

// Where the finger points, one place over each chapter's picture.
constexpr engine::Vector2 kTipsPositions[] = {{-167, 153},  {-103.1f, -173.1f}, {173, -17.5f},
                                              {355, 216},   {634, 95},          {600, -193}};

engine::RectTransform* RectOf(engine::GameObject* obj) {
    return obj ? dynamic_cast<engine::RectTransform*>(obj->transform()) : nullptr;
}

// Check(false) stops the watch but leaves the registration stored, so hints come back only after a
// new Check(true, ...).
void SwitchIdlePromptsOff() {
    if (Donothing_Tips* idle = GameEntry::Donothing_tips()) idle->Check(false);
}

void ShowHudButton(bool state) {
    if (StoryuiCon* hud = StoryuiCon::init.get()) hud->showorHideBut(state);
}

}  // namespace

void changestoryuiCon::UIOpen(const std::any& userData) {
    if (TakeInstanceOnce()) SetUpOnce();
    // A userData of another type, or none, gives an empty list, which counts as an opening from
    // the HUD. The list has to be stored before OpenedByChapterA reads it below.
    const auto* list = std::any_cast<std::vector<std::any>>(&userData);
    user_data = list ? *list : std::vector<std::any>{};
    // SlideOut leaves this flag set when it is done; without the reset a reopened board would
    // ignore its chapter and close buttons.
    slidingOut_ = false;
    SlideIn();
    if (OpenedByChapterA()) {
        if (SettingCon* settings = SettingCon::init()) settings->ResetStoryState();
        GameSound::PlayMusic(kMusicId);
        StartHints();
    }
    ShowHudButton(false);
}

void changestoryuiCon::SetUpOnce() {
    panel = ObjAt(kPanel);
    closebut = ObjAt(kCloseBut);
    tips = ObjAt(kTips);
    engine::GameObject* finger = ObjAt(kFingerAni);
    finger_ani = finger ? finger->GetComponent<engine::SkeletonGraphic>() : nullptr;
    for (int i = 0; i < kChapterButtons; ++i) {
        engine::GameObject* button = ObjAt(kFirstChapterBut + i);
        BindClick(button, [this, button] { Chapter_click(button); });
    }
    BindClick(closebut.get(), [this] { Close_click(); });
    SetActive(tips.get(), false);
    _pos.assign(std::begin(kTipsPositions), std::end(kTipsPositions));
}

bool changestoryuiCon::OpenedByChapterA() const {
    if (user_data.empty()) return false;
    // The cast matches the exact type, so a 1 held as a long or a float does not count.
    const int* first = std::any_cast<int>(&user_data.front());
    return first && *first == kFromChapterA;
}

void changestoryuiCon::SlideIn() {
    engine::RectTransform* rect = RectOf(panel.get());
    if (!rect) {
        engine::Log::Warning("changestoryui: there is no board to slide in.");
        return;
    }
    FitBoardToScreen(*rect);
    // The start place is set on every opening, so the slide runs from the right wherever the last
    // one left the board.
    rect->anchoredPosition = {moveRightposx, 0};
    engine::Tween::DOAnchorPosX(rect, kShownPosX, kSlideSeconds).OnComplete([rect] {
        rect->anchoredPosition = {kShownPosX, 0};
    });
}

void changestoryuiCon::FitBoardToScreen(engine::RectTransform& board) {
    const auto* screen = dynamic_cast<const engine::RectTransform*>(transform());
    if (!screen) return;
    // The board's reference point stands 790 units left of the screen's right edge, so width - 790
    // is the room to its left, and the board needs 322 of it at full size. A width of 951 leaves
    // 161, which gives a scale of 0.5; from 1112 up the scale stays at 1, and it never drops below
    // 0.4.
    const float room = (screen->rect().width + kShownPosX) / -kBoardLeft;
    const float scale = std::clamp(room, kSmallestBoard, 1.0f);
    board.SetLocalScale({scale, scale, 1});
}

void changestoryuiCon::SlideOut(std::function<void()> then) {
    // A second tap during the slide is dropped, so choosing a chapter and closing cannot both take
    // effect.
    if (slidingOut_) return;
    engine::RectTransform* rect = RectOf(panel.get());
    if (!rect) {
        then();
        return;
    }
    slidingOut_ = true;
    engine::Tween::DOAnchorPosX(rect, moveRightposx, kSlideSeconds).OnComplete(std::move(then));
}

// The service keeps the callback stored even after the watch is off, so the callback holds a weak
// reference and does nothing once this form is gone. The direct call at the end gives the first
// hint without waiting for the idle span.
void changestoryuiCon::StartHints() {
    if (Donothing_Tips* idle = GameEntry::Donothing_tips())
        idle->Check(true, Donothing_Tips_List{false, kIdleSeconds,
                                              [self = engine::WeakRef<changestoryuiCon>(this)](
                                                  const Donothing_Tips_List& list) {
                                                  if (self) self->Tips_callback(list);
                                              }});
    else
        engine::Log::Warning("changestoryui: there is no idle prompt service; the finger shows once.");
    showtips();
}

void changestoryuiCon::Tips_callback(const Donothing_Tips_List&) { showtips(); }

void changestoryuiCon::showtips() {
    GameSound::PlayPlot(kTipsPlotSoundId);
    if (!tips || _pos.empty()) return;
    // The upper bound is exclusive: six places give an index from 0 to 5.
    const engine::Vector2 at = _pos[size_t(engine::Random::Range(0, int(_pos.size())))];
    tips->transform()->SetLocalPosition({at.x, at.y, 0});
    tips->SetActive(true);
    if (engine::AnimationState* state = finger_ani ? finger_ani->state() : nullptr)
        state->SetAnimation(0, kFingerAnimation, true);
    // A hide timer still running from an earlier hint would cut the new one short, so it is
    // stopped before the new five seconds begin.
    if (hideTips_) StopSequence(hideTips_);
    hideTips_ = StartSequence(IE_HideTips());
}

engine::Sequence changestoryuiCon::IE_HideTips() {
    co_await engine::Wait(kTipsSeconds);
    SetActive(tips.get(), false);
}

void changestoryuiCon::Chapter_click(engine::GameObject* button) {
    btn_sount();
    const int number = ButtonNumber(button);
    SlideOut([this, number] { ChooseChapter(number); });
}

void changestoryuiCon::ChooseChapter(int number) {
    if (UIController* ui = UIController::init()) ui->closeui(kFormName, std::string(kFormName));
    SwitchIdlePromptsOff();
    if (SettingCon* settings = SettingCon::init()) settings->ResetStoryState();
    Analytics::SendWithUser(Constant::AdjestEvent::Repeat_Event, Constant::AdjestEvent::Repeat_User);
    GameEntry::set_loaduiType(kNarratorCurtain);
    const auto chapters = Chapter::All();
    // Button numbers start at 1 and the list at 0: button 3 takes chapters[2]. For a number
    // outside the list the scene id is left untouched.
    if (number >= 1 && number <= int(chapters.size()))
        GameEntry::set_ChangeSceneId(chapters[size_t(number - 1)].story.sceneId);
    else
        engine::Log::Warning("changestoryui: no chapter {}; the chapter running now starts again.", number);
    GameEntry::set_ChangeScene(true);
}

void changestoryuiCon::Close_click() {
    btn_sount();
    SlideOut([this] {
        if (UIController* ui = UIController::init()) ui->closeui(kFormName, std::string(kFormName));
        // An opening from the HUD ends here; the story goes on where it was.
        if (!OpenedByChapterA()) return;
        user_data.clear();
        SwitchIdlePromptsOff();
        GameEntry::set_ChangeSceneId(SceneIds::kChapterA);
        GameEntry::set_ChangeScene(true);
    });
}

// The pending hide is stopped and the finger hidden by hand, so the next opening does not start
// with a leftover hint.
void changestoryuiCon::UIClose(bool, const std::any&) {
    if (hideTips_) StopSequence(hideTips_);
    hideTips_ = {};
    SetActive(tips.get(), false);
    ShowHudButton(true);
}

}  // namespace Game
