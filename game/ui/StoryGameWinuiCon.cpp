/*
 * Plays the win celebration as a chain of timed steps. Opening stores the game's list, derives an
 * award from the current scene and that list, shows it and starts a sequence that switches it to
 * its idle loop, starts the stars if the award has them and last enables the tap catcher. A tap
 * shrinks the box, and the end of that tween closes the form and hands the list to the callback
 * stored inside it. The list therefore has to stay in user_data from opening until the screen
 * finishes.
 */
#include "game/ui/StoryGameWinuiCon.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/MiniGameComm.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(StoryGameWinuiCon);

namespace {

constexpr const char* kFormName = "StoryGameWinui";
constexpr const char* kDefaultSkin = "cj_b";
constexpr int kAwardTrack = 0;
constexpr engine::Color kUnlitStar{82 / 255.0f, 82 / 255.0f, 82 / 255.0f, 1};
constexpr engine::Color kLitStar{1, 1, 1, 1};

// Chapter F's eight awards, by the award index its game hands over.
constexpr std::array<const char*, 8> kRhythmGameSkins = {"cj_f4", "cj_f8", "cj_f2", "cj_f6",
                                                         "cj_f1", "cj_f3", "cj_f5", "cj_f7"};
// The chapters whose games have an award of their own; any other scene shows chapter B's.
constexpr std::array<std::pair<char, const char*>, 3> kChapterSkins = {{{'C', "cj_c"}, {'D', "cj_d"}, {'E', "cj_e"}}};

// Reads an int entry without throwing: the bounds test comes before the address is taken, and the
// pointer form of any_cast gives null unless the entry holds exactly an int. A short list or an
// entry of another type gives the fallback.
int IntAt(const std::vector<std::any>& list, size_t index, int fallback) {
    const int* value = index < list.size() ? std::any_cast<int>(&list[index]) : nullptr;
    return value ? *value : fallback;
}

bool IsGameOf(char letter, int sceneId) {
    const Chapter* chapter = Chapter::OfLetter(letter);
    return chapter && chapter->IsGame(sceneId);
}

const char* RhythmGameSkin(const std::vector<std::any>& list) {
    // The fallback of -1 fails the range test below, so a missing index and one outside 0 to 7
    // both end in the warning and the first skin. The table is not in skin order: index 0 gives
    // cj_f4.
    const int index = IntAt(list, StoryGameWinuiCon::kAwardIndexItem, -1);
    if (index >= 0 && index < int(kRhythmGameSkins.size())) return kRhythmGameSkins[size_t(index)];
    engine::Log::Warning("StoryGameWinui: there is no award {} for the rhythm game; it shows the first.", index);
    return kRhythmGameSkins.front();
}

const char* ChapterSkin(int sceneId) {
    for (const auto& [letter, skin] : kChapterSkins)
        if (IsGameOf(letter, sceneId)) return skin;
    return kDefaultSkin;
}

}  // namespace

StoryGameWinuiCon::Award StoryGameWinuiCon::AwardFor(int sceneId, const std::vector<std::any>& list,
                                                     std::string_view lang) {
    if (IsGameOf('F', sceneId)) return {RhythmGameSkin(list), "touch_f", "idle_f", kRhythmGameTapAfterSeconds, true};
    // "en" leads to touch_en and idle_en; every other language takes the zhcn pair.
    const char* words = lang == "en" ? "en" : "zhcn";
    return {ChapterSkin(sceneId), std::string("touch_") + words, std::string("idle_") + words, kTapAfterSeconds,
            false};
}

// Integer division drops an odd tap: 7 taps light 3 stars, 0 or 1 still light 1, and 12 would give
// 6 but is held at 5.
int StoryGameWinuiCon::LitStars(int perfectTaps) { return std::clamp(perfectTaps / 2, 1, kMostStars); }

void StoryGameWinuiCon::UIOpen(const std::any& userData) {
    if (TakeInstanceOnce()) SetUpOnce();
    // Waits left from an earlier opening would otherwise enable the tap catcher or light stars in
    // the middle of this celebration.
    StopAllSequences();
    close_state = false;
    SetActive(clickcheck.get(), false);
    GameSound::Play(kOpenSoundId);
    SetActive(fgameobj.get(), false);
    const auto* list = std::any_cast<std::vector<std::any>>(&userData);
    if (!list) engine::Log::Warning("StoryGameWinui: opened without the game's list; no game is called back.");
    user_data = list ? *list : std::vector<std::any>{};
    SetBoxScale(1);
    const Award award = AwardFor(GameEntry::NowSceneId(), user_data, AssetUtility::Lang);
    ShowAward(award);
    StartSequence(IE_Celebrate(award));
}

void StoryGameWinuiCon::SetUpOnce() {
    close_but = ObjAt(kCloseBut);
    engine::GameObject* award = ObjAt(kShowAni);
    showAni = award ? award->GetComponent<engine::SkeletonGraphic>() : nullptr;
    clickcheck = ObjAt(kClickCheck);
    scalobj = ObjAt(kScalObj);
    fgameobj = ObjAt(kFGameObj);
    ftittle = ObjAt(kFTittle);
    showname = ObjAt(kShowName);
    SetActive(close_but.get(), false);
    BindClick(close_but.get(), [this] { Close_click(); });
    SetActive(award, false);
    BindClick(clickcheck.get(), [this] { Close_click(); });
}

void StoryGameWinuiCon::ShowAward(const Award& award) {
    if (!showAni) {
        engine::Log::Warning("StoryGameWinui: there is no award to show.");
        return;
    }
    showAni->gameObject()->SetActive(true);
    showAni->initialSkinName = award.skin;
    // The skin name is read while the skeleton is built, so it is set first, and true forces a
    // rebuild even when an earlier award already built one. The animation state is fetched
    // afterwards because the rebuild replaces it.
    showAni->Initialize(true);
    if (engine::AnimationState* state = showAni->state()) state->SetAnimation(kAwardTrack, award.touch, false);
}

// The award is taken by value so that the coroutine keeps its own copy; UIOpen's local is gone by
// the time the first wait ends.
engine::Sequence StoryGameWinuiCon::IE_Celebrate(Award award) {
    co_await engine::Wait(kIdleAfterSeconds);
    if (engine::AnimationState* state = showAni ? showAni->state() : nullptr)
        state->SetAnimation(kAwardTrack, award.idle, true);
    if (award.stars) StartSequence(IE_Stars(LitStars(IntAt(user_data, kPerfectTapsItem, 0))));
    // Both tap times count from the opening, so the part already waited is taken off: 4 - 1.7
    // leaves 2.3 seconds, and 6 - 1.7 leaves 4.3 for chapter F.
    co_await engine::Wait(award.tapAfterSeconds - kIdleAfterSeconds);
    SetActive(clickcheck.get(), true);
}

engine::Sequence StoryGameWinuiCon::IE_Stars(int lit) {
    SetActive(fgameobj.get(), true);
    SetActive(showname.get(), false);
    GreyAllStars();
    co_await engine::Wait(kStarSeconds);
    // The wait before the loop and the one inside it put the first star 0.4 seconds after the
    // start and a fifth at 1.2, well before chapter F's award can be tapped away.
    for (int i = 0; i < lit; ++i) {
        co_await engine::Wait(kStarSeconds);
        GameSound::Play(kStarSoundId);
        engine::Transform* stars = ftittle ? ftittle->transform() : nullptr;
        if (!stars || i >= stars->childCount()) co_return;
        if (auto* star = stars->GetChild(i)->gameObject()->GetComponent<engine::Image>()) star->set_color(kLitStar);
    }
}

void StoryGameWinuiCon::GreyAllStars() {
    engine::Transform* stars = ftittle ? ftittle->transform() : nullptr;
    if (!stars) {
        engine::Log::Warning("StoryGameWinui: there are no stars to light.");
        return;
    }
    for (int i = 0; i < stars->childCount(); ++i) {
        engine::GameObject* star = stars->GetChild(i)->gameObject();
        star->SetActive(true);
        if (auto* image = star->GetComponent<engine::Image>()) image->set_color(kUnlitStar);
    }
}

void StoryGameWinuiCon::SetBoxScale(float scale) {
    if (scalobj) scalobj->transform()->SetLocalScale({scale, scale, scale});
}

void StoryGameWinuiCon::Close_click() {
    if (close_state) return;
    // Set before the tween starts, so further taps during the shrink neither restart it nor call
    // the game back twice. Only the next opening clears it.
    close_state = true;
    GameSound::Play(kCloseSoundId);
    Analytics::Send(Constant::AdjestEvent::Pass_level_Click);
    if (!scalobj) {
        engine::Log::Warning("StoryGameWinui: there is no box to shrink; the screen closes at once.");
        Finish();
        return;
    }
    SetBoxScale(1);
    engine::Tween::DOScale(scalobj->transform(), 0.0f, kShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::WeakRef<StoryGameWinuiCon>(this)] {
            // The tween runs for a second and may outlive the screen, hence the weak reference
            // instead of a bare this.
            if (self) self->Finish();
        });
}

void StoryGameWinuiCon::Finish() {
    // The game may open this screen again from its callback, which replaces the list.
    std::vector<std::any> list = user_data;
    if (UIController* ui = UIController::init())
        ui->closeui(kFormName, std::string());
    else
        engine::Log::Warning("StoryGameWinui: there is no UI service to close the screen; the game is called back.");
    // The form is closed before the callback runs, so a game that opens the screen again from it
    // is not closed straight away. An entry of another type or an empty callback is skipped.
    auto* callback = list.size() > kCallbackItem ? std::any_cast<gamewinui_calback>(&list[kCallbackItem]) : nullptr;
    if (callback && *callback) (*callback)(list);
}

void StoryGameWinuiCon::UIClose(bool, const std::any&) { SetBoxScale(1); }

}  // namespace Game
