/*
 * Runs one play as a chain of coroutines that hand over to one another through a few flags.
 * initgame picks the windmill count and starts two sequences side by side: one shows the numbers
 * one by one, the other pops the windmills together, sets `ready` and opens the input. A voice and
 * a tap both lead to IE_StartDo, which spins the next windmill and passes on to Hiden; that hides
 * a share of the objects, then listens again or ends the play. `ready`, `DoState` and `HasNums`
 * together decide whether a spin may start.
 */
#include "game/games/Scene_Dgame.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "engine/audio/Microphone.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Permissions.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/GameObjectLooks.h"
#include "game/games/MicrophoneInput.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Dgame);

namespace {

constexpr SoundId kVoiceHeard = 1084;
constexpr SoundId kWindmillStarts = 1085;
constexpr SoundId kBlownAway = 1086;
constexpr SoundId kAllBlownAway = 1180;
// Shares its number with kAllBlownAway, but this one goes to PlayPlot and the other to Play, so
// the two are not interchangeable.
constexpr PlotSoundId kIdlePrompt = 1180;

// By the windmill count, from 2: the request, where the group stands so the
// windmills sit in the middle, and how long the request takes before they all pop.
struct CountPlay {
    PlotSoundId request;
    engine::Vector3 groupAt;
    // In seconds from the start of the play, not from the last number. With four windmills the
    // numbers show at 0.5, 1.7, 2.9 and 4.1 s and the common pop follows at 9 s.
    float popWait;
};
// Indexed by NeedNums - kFewestWindmills, so a wider range of counts needs a row for each new
// count, in order.
constexpr CountPlay kCountPlays[] = {
    {1086, {3.04f, 2.89f, 9.62f}, 6},
    {1087, {1.37f, 2.89f, 9.62f}, 7},
    {1088, {-0.15f, 2.89f, 9.62f}, 9},
};

// The number strip's x for the digits 0 to 9 behind the mask.
constexpr float kStripX[] = {0.685f, 0.546f, 0.407f, 0.252f, 0.087f, -0.061f, -0.219f, -0.36f, -0.519f, -0.68f};

constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.5f;
constexpr float kMaskPulse = 13, kMaskRest = 11;
constexpr float kMaskSeconds = 0.5f;
constexpr float kFirstNumberWait = 0.5f;
constexpr float kSpinUpSeconds = 2;
constexpr float kClearSeconds = 2;
constexpr float kAfterPopSeconds = 3;
// The room is given up on when its recording has not run this long after the hearing should be over.
constexpr float kHearRoomGrace = 3;

}  // namespace

// Integer division leaves a remainder, which goes to the last windmill. With 7 objects and 3
// windmills `each` is 2, so the shares are 0 to 2, 2 to 4 and 4 to 7, the end not included. A
// `need` of 0 gives everything at once instead of dividing by zero.
Scene_Dgame::Share Scene_Dgame::ShareOf(int objects, int need, int spun) {
    const int each = need > 0 ? objects / need : 0;
    return {each * (spun - 1), spun >= need ? objects : each * spun};
}

// Draws from a list without `previous`, so one draw is enough: after 3 the list is {2, 4}. A
// `previous` outside the range, such as the 0 before the first play, leaves all three counts open.
int Scene_Dgame::NextCount(int previous) {
    std::vector<int> counts;
    for (int n = kFewestWindmills; n <= kMostWindmills; ++n)
        if (n != previous) counts.push_back(n);
    return counts[size_t(engine::Random::Range(0, int(counts.size())))];
}

float Scene_Dgame::StripX(int n) { return n >= 0 && n < int(std::size(kStripX)) ? kStripX[n] : 0; }

// Start-up.

void Scene_Dgame::StartGame() {
    // Both Take calls come before initgame, which shows and hides what they collect. The
    // microphone check runs alongside the play; its result is first needed when IE_SoundDoAll
    // reads HasMicro.
    TakeObjects();
    TakeWindmills();
    StartSequence(IE_CheckMicro());
    initgame();
}

void Scene_Dgame::TakeObjects() {
    auto* list = GetComponent<GameObjList>();
    if (!list) {
        engine::Log::Error("Scene_Dgame: the scene '{}' has no object list", name());
        return;
    }
    numberStrip_ = list->Get_GameObj(kNumberStrip);
    mask_ = list->Get_GameObj(kNumberMask);
    group_ = list->Get_GameObj(kWindmillGroup);
    tapBut_ = list->Get_GameObj(kTapBut);
    SetActive(numberStrip_.get(), false);
    SetActive(tapBut_.get(), false);
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(tapBut_.get()))
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { Test_click(go, d); };
    else
        engine::Log::Warning("Scene_Dgame: the scene has no tap button; a game without a microphone can not be won");
    delobj.clear();
    if (engine::GameObject* parent = list->Get_GameObj(kObjectsParent)) {
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            delobj.emplace_back(parent->transform()->GetChild(i)->gameObject());
    } else {
        engine::Log::Warning("Scene_Dgame: the scene has nothing to blow away");
    }
    // Stays 0 when there is no parent object; the shares are then empty and the windmills can
    // still be spun to the win.
    hasCounts = int(delobj.size());
}

void Scene_Dgame::TakeWindmills() {
    auto* list = GetComponent<GameObjList>();
    fengchelist.clear();
    for (int key = kFirstWindmill; key < kFirstWindmill + kMostWindmills; ++key) {
        engine::GameObject* obj = list ? list->Get_GameObj(key) : nullptr;
        // A record is added even when its object is missing, so that windmill n stays at index n -
        // 1 for Windmill(). The reference is used only within this turn, since the next
        // emplace_back may move the records.
        AniData& record = fengchelist.emplace_back();
        record.id = key;
        record.state = 1;
        record.ani = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!record.ani) {
            engine::Log::Warning("Scene_Dgame: object list entry {} is no windmill skeleton", key);
            continue;
        }
        record.objname = obj->name();
        obj->SetActive(false);
    }
}

engine::Sequence Scene_Dgame::IE_CheckMicro() {
    engine::Permissions* permissions = engine::Permissions::current();
    if (!permissions) {
        engine::Log::Warning("Scene_Dgame: there is no one to ask for the microphone; the tap button plays the game");
        micChecked = true;
        co_return;
    }
    // The answer may come after the scene is gone, hence the weak reference. The callback just
    // stores the answer; the sequence waits for it below and does the rest.
    permissions->Request(engine::Permissions::kMicrophone, [self = engine::WeakRef<Scene_Dgame>(this)](bool granted) {
        if (!self) return;
        self->permissionAnswered_ = true;
        self->permissionGranted_ = granted;
    });
    co_await engine::WaitUntil([this] { return permissionAnswered_; });
    if (!permissionGranted_) {
        engine::Log::Info("Scene_Dgame: the microphone may not be used; the tap button plays the game");
        micChecked = true;
        co_return;
    }
    engine::Microphone* microphone = engine::Microphone::current();
    // Devices may show up some frames after permission is given, so the list is polled for at most
    // kDeviceWaitFrames frames. If it is still empty, HasMicro stays false and the tap button
    // takes over.
    for (int frame = 0; frame < kDeviceWaitFrames && microphone && microphone->devices().empty(); ++frame)
        co_await engine::EndOfFrame();
    const std::vector<std::string> devices = microphone ? microphone->devices() : std::vector<std::string>{};
    if (devices.empty()) {
        engine::Log::Warning("No Microphone.devices");
    } else {
        mDeviceName = devices.front();
        HasMicro = true;
        engine::Log::Info("Scene_Dgame: the windmills listen to '{}'", mDeviceName);
    }
    micChecked = true;
}

// A play.

void Scene_Dgame::initgame() {
    ++gamenums;
    ready = false;
    // NeedNums still holds the last play's count here, 0 before the first, so a replay asks for a
    // different number.
    NeedNums = NextCount(NeedNums);
    for (AniData& windmill : fengchelist) {
        SetActive(windmill.obj(), false);
        SetUniformScale(windmill.obj(), 1);
        windmill.play_ani("idle", false);
    }
    // Brings back what the shares of an earlier play have hidden.
    for (const auto& obj : delobj) SetActive(obj.get(), true);
    for (int n = 1; n <= NeedNums; ++n)
        if (AniData* windmill = Windmill(n)) SetActive(windmill->obj(), true);
    HasNums = 0;
    DoState = false;
    onceDelCounts = hasCounts / NeedNums;
    const CountPlay& play = kCountPlays[NeedNums - kFewestWindmills];
    if (group_) group_->transform()->SetLocalPosition(play.groupAt);
    _soundid = play.request;
    GameSound::PlayPlot(play.request);
    // The two sequences are not chained: both start now and keep their own time. IE_SoundDoAll
    // must outlast IE_SoundDo, as its pop and its reset of the strip to 0 are meant to follow the
    // last number.
    StartSequence(IE_SoundDo());
    StartSequence(IE_SoundDoAll());
}

engine::Sequence Scene_Dgame::IE_SoundDo() {
    co_await engine::Wait(kFirstNumberWait);
    for (int n = 1; n <= NeedNums; ++n) {
        if (n > 1) co_await engine::Wait(NeedNums == 2 ? 1.5f : 1.2f);
        SetNums(n);
        if (AniData* windmill = Windmill(n)) StartSequence(IE_DoObj_tween(windmill->obj()));
    }
}

engine::Sequence Scene_Dgame::IE_SoundDoAll() {
    co_await engine::Wait(kCountPlays[NeedNums - kFewestWindmills].popWait);
    for (int n = 1; n <= NeedNums; ++n)
        if (AniData* windmill = Windmill(n)) StartSequence(IE_DoObj_tween(windmill->obj()));
    DoNumsScale();
    co_await engine::Wait(kAfterPopSeconds);
    // Must be set before StartVoice, because IE_StartVoice gives up while `ready` is false. Taps
    // that come earlier are turned away by the same flag in IE_StartDo.
    ready = true;
    if (HasMicro)
        StartVoice();
    else
        ShowTapButton("there is no microphone to blow into");
    SetNums(0);
    StartIdlePrompt(kIdlePromptSeconds, [this] { Tips_callback(); });
}

void Scene_Dgame::SetNums(int n) {
    if (!numberStrip_) return;
    engine::Transform* strip = numberStrip_->transform();
    // Moves the strip sideways so that the digit lies behind the mask; its depth is kept.
    strip->SetLocalPosition({StripX(n), 0, strip->localPosition().z});
    numberStrip_->SetActive(true);
    DoNumsScale();
}

void Scene_Dgame::DoNumsScale() {
    if (!mask_) return;
    engine::Tween::DOScale(mask_->transform(), kMaskPulse, kMaskSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([mask = mask_] {
            if (mask) engine::Tween::DOScale(mask->transform(), kMaskRest, kMaskSeconds).SetEase(engine::Ease::InBack);
        });
}

engine::Sequence Scene_Dgame::IE_DoObj_tween(engine::GameObject* windmill) {
    // Held weakly because the object can go during the wait or the tween. An empty reference, as
    // from a windmill without an object, ends the sequence below.
    const engine::WeakRef<engine::GameObject> target = windmill;
    co_await engine::Wait(0);
    if (!target) co_return;
    engine::Tween::DOScale(target->transform(), kPopScale, kPopSeconds)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([target] {
            if (target) engine::Tween::DOScale(target->transform(), 1, kPopSeconds).SetEase(engine::Ease::InOutExpo);
        });
}

// Listening.

bool Scene_Dgame::Listening() const {
    const MicrophoneInput* microphone = GameEntry::InputVoice();
    return microphone && microphone->armed();
}

void Scene_Dgame::StartVoice() { StartSequence(IE_StartVoice()); }

engine::Sequence Scene_Dgame::IE_StartVoice() {
    co_await engine::Wait(0);
    // Checked after the wait, as a tap may have begun a spin or finished the count meanwhile. In
    // that case Hiden asks for the next listening when it is due.
    if (!HasMicro || !ready || DoState || HasNums >= NeedNums) co_return;
    if (!GameEntry::InputVoice()) {
        ShowTapButton("there is no voice trigger");
        co_return;
    }
    // The room is measured once per scene: any result, even the 0 stored on failure, is no longer
    // below 0, so later listenings and plays skip this.
    if (roomNoise < 0) {
        co_await IE_HearRoom();
        // Hearing the room takes a second or more, and a visible tap button can start a spin in
        // that time, so the conditions are tested again.
        if (!ready || DoState || HasNums >= NeedNums) co_return;
    }
    MicrophoneInput* microphone = GameEntry::InputVoice();
    if (!microphone) co_return;
    microphone->MicrophoneInputStart(mDeviceName, kThreshold, [self = engine::WeakRef<Scene_Dgame>(this)](float volume) {
        if (self) self->VoiceCallBack(volume);
    });
    // Every listening gets a number of its own, and EndVoice raises the counter too. If listening
    // 1 is ended, the counter goes to 2 and the next listening is 3; the watch that still holds 1
    // sees the difference and quits.
    StartSequence(IE_WatchQuiet(++listenings_));
}

engine::Sequence Scene_Dgame::IE_HearRoom() {
    MicrophoneInput* microphone = GameEntry::InputVoice();
    microphone->MicrophoneInputListen(mDeviceName);
    // With 1 s of hearing and 3 s of grace the wait ends after 4 s at the latest, so a device that
    // never records can not hold up the game.
    hearRoomUntil_ = engine::Time::time() + kRoomSeconds + kHearRoomGrace;
    co_await engine::WaitUntil([this] {
        const MicrophoneInput* m = GameEntry::InputVoice();
        return !m || (m->startLister && m->heardSeconds >= kRoomSeconds) || engine::Time::time() >= hearRoomUntil_;
    });
    microphone = GameEntry::InputVoice();
    if (!microphone || !microphone->startLister) {
        // 0 marks the room as heard and quiet, so the failed hearing is not repeated before each
        // listening.
        roomNoise = 0;
        ShowTapButton("the microphone does not record");
        if (microphone) microphone->MicrophoneInputEnd();
        co_return;
    }
    roomNoise = microphone->loudest;
    microphone->MicrophoneInputEnd();
    engine::Log::Info("Scene_Dgame: the room measured {:.3f} over {:.2f} s against the threshold {}", roomNoise,
                      kRoomSeconds, kThreshold);
    // A loud room does not stop the listening; the button is offered in addition to the voice.
    if (roomNoise >= kThreshold)
        ShowTapButton(fmt::format("the room is as loud as a voice ({:.3f})", roomNoise));
}

engine::Sequence Scene_Dgame::IE_WatchQuiet(int listening) {
    co_await engine::Wait(kQuietSeconds);
    const MicrophoneInput* microphone = GameEntry::InputVoice();
    if (listening != listenings_ || !microphone || !microphone->armed()) co_return;
    ShowTapButton(fmt::format("no voice reached {} in {} s (the loudest was {:.3f})", kThreshold, kQuietSeconds,
                              microphone->loudest));
}

void Scene_Dgame::ShowTapButton(const std::string& why) {
    // Returning early keeps the log to the first reason. Nothing in the scene hides the button
    // again, so it stays for the following plays.
    if (!tapBut_ || tapBut_->activeSelf()) return;
    engine::Log::Info("Scene_Dgame: {}; the tap button turns the windmills", why);
    tapBut_->SetActive(true);
}

bool Scene_Dgame::TapButtonShown() const { return tapBut_ && tapBut_->activeSelf(); }

void Scene_Dgame::EndVoice() {
    ++listenings_;
    if (MicrophoneInput* microphone = GameEntry::InputVoice()) microphone->MicrophoneInputEnd();
}

void Scene_Dgame::VoiceCallBack(float volume) {
    engine::Log::Info("Scene_Dgame: a voice of {:.3f} was heard", volume);
    if (!DoState) StartSequence(IE_StartDo());
}

void Scene_Dgame::Test_click(engine::GameObject*, engine::PointerEventData&) { StartSequence(IE_StartDo()); }

// Spinning.

engine::Sequence Scene_Dgame::IE_StartDo() {
    // The one gate for voice and taps. `ready` shuts out the counting phase and the win screen,
    // `DoState` a spin under way, and the count stops a fifth spin when four windmills are asked
    // for.
    if (!ready || DoState || HasNums >= NeedNums) co_return;
    // The microphone rests while the windmill spins; it listens again once its share is gone.
    EndVoice();
    if (Donothing_Tips* tips = GameEntry::Donothing_tips()) tips->Do_thin();
    GameSound::Play(kVoiceHeard);
    DoState = true;
    ++HasNums;
    if (AniData* windmill = Windmill(HasNums)) windmill->play_ani("start_zhuan", false);
    GameSound::Play(kWindmillStarts);
    co_await engine::Wait(kSpinUpSeconds);
    SetNums(HasNums);
    // Released before the objects are cleared, so a tap can start the next spin while Hiden is
    // still waiting.
    DoState = false;
    if (AniData* windmill = Windmill(HasNums)) windmill->play_ani("idle_zhuan", true);
    co_await Hiden();
}

engine::Sequence Scene_Dgame::Hiden() {
    GameSound::Play(kBlownAway);
    // Worked out before the wait, because a tap may raise HasNums during it. With two windmills,
    // an early second tap makes HasNums 2, yet the first Hiden still holds false and leaves the
    // win to the second.
    const bool last = HasNums >= NeedNums;
    const Share share = ShareOf(hasCounts, NeedNums, HasNums);
    for (int i = share.first; i < share.end && i < int(delobj.size()); ++i) SetActive(delobj[size_t(i)].get(), false);
    if (last) GameSound::Play(kAllBlownAway);
    co_await engine::Wait(kClearSeconds);
    if (last)
        Success();
    else
        StartVoice();
}

void Scene_Dgame::Success() {
    ready = false;
    StopIdlePrompt();
    RecordWin();
    OpenWinScreen("dgame", [this](std::vector<std::any>& list) { Success_callback(list); }, {gamenums});
}

void Scene_Dgame::Success_callback(std::vector<std::any>& list) {
    // The pointer form of any_cast gives null for another type instead of throwing. Without a
    // usable count the game is simply played again.
    const int* plays = list.size() > 2 ? std::any_cast<int>(&list[2]) : nullptr;
    if (plays && *plays >= kPlaysPerVisit) {
        GameEntry::set_ChangeSceneId(kStorySceneId);
        return;
    }
    initgame();
}

void Scene_Dgame::Tips_callback() { GameSound::PlayPlot(kIdlePrompt); }

void Scene_Dgame::OnDestroy() {
    // The microphone input is reached through GameEntry and is not a member of this scene, so it
    // has to be told to stop when the scene goes.
    EndVoice();
    MiniGameComm::OnDestroy();
}

// Numbers start at 1, as the counting does; anything outside the records gives null, which callers
// test for.
AniData* Scene_Dgame::Windmill(int number) {
    return number >= 1 && number <= int(fengchelist.size()) ? &fengchelist[size_t(number - 1)] : nullptr;
}

}  // namespace Game
