/*
 * Runs one visit to the game as a chain of coroutines: StartGame gathers the scene's objects and
 * loads a friend, IE_Prepare builds the pieces of both lanes, IE_Play counts down and starts an
 * IE_Lane for each side. Both lanes add to showfoodnums, and Update starts IE_End once that
 * reaches kItemsPerPlay. Taps come in through item_click and a piece's own reports through
 * FgameCon; both end in Show_Tips, which keeps WinCount. The win screen then calls
 * Success_callback, which either starts IE_Play again or leaves the scene. The launching flag ties
 * these together, and showfoodnums must be reset before it is raised.
 */
#include "game/games/Scene_Fgame.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Tween.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SoundIds.h"
#include "game/games/GameObjectLooks.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "game/ui/StoryuiCon.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Fgame);

namespace {

constexpr SoundId kRoleAppears = 1090;
constexpr SoundId kLaunched = 1122;
constexpr SoundId kTick = 1131;
constexpr SoundId kGo = 1132;
constexpr SoundId kPerfectSound = 1133;
constexpr SoundId kMissedTapSound = 1134;
constexpr SoundId kFallenSound = 1135;
constexpr SoundId kCheer = 1107;
constexpr SoundId kCheerYang = 1083;
constexpr SoundId kAllClear = 1180;
constexpr SoundId kMusic = 1169;
constexpr PlotSoundId kOpeningVoiceIds[Scene_Fgame::kOpeningVoices] = {1150, 1151, 1152, 1153, 1154, 1155, 1156, 1157};
constexpr PlotSoundId kIdleVoice = 1154;

constexpr engine::Vector3 kRolePlace{-0.16f, -0.46f, 0.2f};
constexpr float kItemScale = 0.8f;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kEffectSpeed = 2;
constexpr float kGrowSeconds = 0.5f;
constexpr float kOpeningSeconds = 5;
constexpr int kCountdownFrom = 3;
constexpr float kLaneStartSeconds = 2;
// The right lane starts 2 s after the left, and the gaps are narrow enough to keep the turns.
// Counted from the go signal, the right lane's fifth piece comes by 4 + 4 x 5 = 24 s and the left
// lane's sixth not before 2 + 5 x 4.5 = 24.5 s, so ten pieces split five and five. Widening the
// range can break this.
constexpr float kShortestGap = 4.5f;
constexpr float kLongestGap = 5;

// The asset is held as a function, so its name is asked for only when the role is chosen, not
// while statics are being set up.
struct Role {
    std::string (*asset)();
    const char* name;
    const char* skin;
    SoundId cheer;
};
// Indexed by Sel_roleindex - 1, in ChooseRole and again in IE_End. A new row also needs a higher
// upper bound in ChooseRole, or it is never picked.
const Role kRoles[] = {
    {&AssetUtility::Get_BaoRes, "bao", "qkl_maozi", kCheer},
    {&AssetUtility::Get_XiongRes, "xiong", "qkl_yifu", kCheer},
    {&AssetUtility::Get_yangRes, "yang", "qkl_yifu", kCheerYang},
};

// Does nothing without a skeleton or a state, so callers may pass the result of an empty weak
// reference.
void Play(engine::SkeletonAnimation* target, std::string_view animation, bool loop) {
    if (target && target->state()) target->state()->SetAnimation(0, animation, loop);
}

}  // namespace

engine::Vector2 Scene_Fgame::MarkOf(int lane) { return {lane == kLeft ? -3.178f : 3.178f, -1.992f}; }

// Pieces are direct children of their lane, so the local position is in the same space as the
// mark; z is left out. A piece at the lane's origin is about 3.75 from either mark, well outside
// kPerfectDistance.
float Scene_Fgame::DistanceToMark(const Fgameobj& item) {
    const engine::Vector3 at = item.transform()->localPosition();
    return (engine::Vector2{at.x, at.y} - MarkOf(item.type)).magnitude();
}

// Start-up.

void Scene_Fgame::StartGame() {
    // The order matters: LoadRole needs the holder found by TakeObjects and the asset name set by
    // ChooseRole, and IE_Prepare, which it starts, needs the fruit pictures.
    TakeObjects();
    CollectFruit();
    ChooseRole();
    LoadRole();
    // Two hands may tap the two chutes at once.
    engine::Input::set_multiTouchEnabled(true);
    PinToScreenEdges({kFirstRaised, kFirstRaised + 1}, {});
}

void Scene_Fgame::TakeObjects() {
    auto* list = GetComponent<GameObjList>();
    if (!list) {
        engine::Log::Error("Scene_Fgame: the scene '{}' has no object list", name());
        return;
    }
    // A missing entry or skeleton gives an empty reference and a warning rather than a stop, so
    // each later use of these references has to test them.
    auto skeletonAt = [list](int entry) {
        engine::GameObject* obj = list->Get_GameObj(entry);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) engine::Log::Warning("Scene_Fgame: object list entry {} has no skeleton", entry);
        return engine::WeakRef<engine::SkeletonAnimation>(skeleton);
    };
    stage_ = skeletonAt(kStage);
    perfectEffect_ = list->Get_GameObj(kPerfectEffect);
    missEffect_ = list->Get_GameObj(kMissEffect);
    itemTemplate_ = list->Get_GameObj(kItemTemplate);
    leftLane_ = list->Get_GameObj(kLeftLane);
    rightLane_ = list->Get_GameObj(kRightLane);
    roleHolder_ = list->Get_GameObj(kRoleHolder);
    entranceEffect_ = skeletonAt(kEntranceEffect);
    for (engine::GameObject* hidden : {perfectEffect_.get(), missEffect_.get(), itemTemplate_.get()}) SetActive(hidden, false);
    if (entranceEffect_) entranceEffect_->gameObject()->SetActive(false);
    if (!itemTemplate_ || !leftLane_ || !rightLane_)
        engine::Log::Error("Scene_Fgame: the scene lacks the fruit template or a chute; no fruit will come down");
}

void Scene_Fgame::CollectFruit() {
    fruit_.clear();
    auto* list = GetComponent<GameObjList>();
    engine::GameObject* parent = list ? list->Get_GameObj(kFruitParent) : nullptr;
    // With no fruit collected, MakeItems leaves the template's own picture on the pieces.
    if (!parent) return;
    engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) fruit_.emplace_back(t->GetChild(i)->gameObject());
    if (fruit_.empty()) engine::Log::Warning("Scene_Fgame: the fruit parent has no fruit pictures");
}

void Scene_Fgame::ChooseRole() {
    // The upper bound is exclusive, so this gives 1, 2 or 3, matching the three rows of kRoles.
    Sel_roleindex = engine::Random::Range(1, 4);
    const Role& chosen = kRoles[Sel_roleindex - 1];
    ani_name = chosen.name;
    skin = chosen.skin;
    res = chosen.asset();
}

// Without its friend the game is still played, so a failed load prepares the scene all the same.
void Scene_Fgame::LoadRole() {
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Error("Scene_Fgame: there is no asset service to load {}; the game is played without", ani_name);
        StartSequence(IE_Prepare());
        return;
    }
    // The load may finish after the scene is gone, so both callbacks hold a weak reference and
    // test it. Success, a bad prefab and failure all go on to IE_Prepare.
    auto onLoaded = [self = engine::WeakRef<Scene_Fgame>(this)](const std::string& asset, const framework::Asset& loaded,
                                                                   const std::any&) {
        if (!self) return;
        engine::GameObject* prefab = loaded.prefab();
        if (prefab && self->roleHolder_)
            self->OnRoleLoaded(*engine::Instantiate(*prefab, self->roleHolder_->transform()));
        else
            engine::Log::Warning("Scene_Fgame: '{}' is no prefab, or there is no holder to put it in", asset);
        self->StartSequence(self->IE_Prepare());
    };
    auto onFailed = [self = engine::WeakRef<Scene_Fgame>(this)](const std::string& asset, const std::string& error,
                                                                   const std::any&) {
        engine::Log::Warning("Scene_Fgame: the friend '{}' could not be loaded: {}", asset, error);
        if (self) self->StartSequence(self->IE_Prepare());
    };
    resource->LoadAsset(res, framework::AssetKind::Prefab, {std::move(onLoaded), std::move(onFailed)});
}

void Scene_Fgame::OnRoleLoaded(engine::GameObject& instance) {
    engine::Transform* t = instance.transform();
    t->SetLocalPosition(kRolePlace);
    SetUniformScale(&instance, kRoleScale);
    t->SetLocalEulerAngles({0, roa, 0});
    if (auto* renderer = instance.GetComponent<engine::MeshRenderer>()) renderer->sortingOrder = 0;
    role = instance.GetComponent<engine::SkeletonAnimation>();
    if (role) {
        // The skin has to be set before Initialize(true), which rebuilds the skeleton with it.
        role->initialSkinName = skin;
        role->Initialize(true);
    } else {
        engine::Log::Warning("Scene_Fgame: the friend '{}' has no skeleton", instance.name());
    }
    // Stays hidden through the welcome and the countdown; IE_Play shows it.
    instance.SetActive(false);
}

engine::Sequence Scene_Fgame::IE_Prepare() {
    co_await engine::NextFrame();
    SetActive(perfectEffect_.get(), false);
    SetActive(missEffect_.get(), false);
    if (role) role->transform()->SetLocalEulerAngles({0, roa, 0});
    Play(stage_.get(), "daiji", true);
    MakeItems(kLeft, leftlist);
    MakeItems(kRight, rightlist);
    launching = false;
    StartSequence(IE_Play());
}

// Makes the whole stock of a lane up front, inactive and at the lane's origin. kItemsPerLane is
// far more than a lane launches in one play, since both lanes share the limit of kItemsPerPlay.
void Scene_Fgame::MakeItems(int lane, std::vector<engine::WeakRef<Fgameobj>>& items) {
    items.clear();
    engine::GameObject* parent = lane == kLeft ? leftLane_.get() : rightLane_.get();
    if (!itemTemplate_ || !parent) return;
    for (int i = 0; i < kItemsPerLane; ++i) {
        engine::GameObject* copy = engine::Instantiate(*itemTemplate_.get(), parent->transform());
        copy->SetActive(false);
        SetUniformScale(copy, kItemScale);
        copy->transform()->SetLocalPosition({0, 0, 0});
        auto* item = copy->GetComponent<Fgameobj>();
        if (!item) item = copy->AddComponent<Fgameobj>();
        item->type = lane;
        if (!fruit_.empty()) SetSprite(copy, fruit_[size_t(engine::Random::Range(0, int(fruit_.size())))].get());
        EventTriggerListener::GetListener(copy)->onPointerDown +=
            [this](engine::GameObject* go, engine::PointerEventData& d) { item_click(go, d); };
        items.emplace_back(item);
    }
}

// A play.

engine::Sequence Scene_Fgame::IE_Play() {
    PlayRole("heihei", true);
    ++gamenums;
    co_await engine::NextFrame();
    _randomindex = engine::Random::Range(0, kOpeningVoices);
    WinCount = 0;
    // Must be zero again before launching is set below. On a second play it still holds 10, and
    // Update would end the play at once.
    showfoodnums = 0;
    GameSound::PlayPlot(kOpeningVoiceIds[_randomindex]);
    co_await engine::Wait(kOpeningSeconds);
    StoryuiCon* hud = StoryuiCon::init.get();
    // Shows 3, 2 and 1 for a second each, so launching begins about 5 + 3 = 8 s into the play.
    for (int n = kCountdownFrom; n >= 1; --n) {
        if (hud) hud->Show_fgamenums(n, true);
        GameSound::Play(kTick);
        co_await engine::Wait(1);
    }
    if ((hud = StoryuiCon::init.get())) hud->Show_fgamenums(0, false);
    if (entranceEffect_) {
        entranceEffect_->gameObject()->SetActive(true);
        Play(entranceEffect_.get(), "dong", false);
    }
    if (role) {
        // Set to zero before the friend is activated, so it grows from nothing instead of flashing
        // up at full size.
        SetUniformScale(role->gameObject(), 0);
        role->gameObject()->SetActive(true);
        GameSound::Play(kRoleAppears);
        engine::Tween::DOScale(role->transform(), kRoleScale, kGrowSeconds);
    }
    launching = true;
    starttmes = engine::Time::time();
    Play(stage_.get(), "animation", true);
    GameSound::Play(kGo);
    music_ = GameSound::PlayMusic(kMusic);
    StartIdlePrompt(kIdlePromptSeconds, [] { GameSound::PlayPlot(kIdleVoice); });
    co_await engine::Wait(kLaneStartSeconds);
    StartSequence(IE_Lane(kLeft));
    co_await engine::Wait(kLaneStartSeconds);
    StartSequence(IE_Lane(kRight));
}

engine::Sequence Scene_Fgame::IE_Lane(int lane) {
    const std::vector<engine::WeakRef<Fgameobj>>& items = lane == kLeft ? leftlist : rightlist;
    for (size_t next = 0; next < items.size(); ++next) {
        // Checked anew after every gap, because the other lane may have launched the tenth piece
        // meanwhile. A lane still waiting when the play ends wakes within 5 s and stops here, long
        // before a next play sets launching again.
        if (showfoodnums >= kItemsPerPlay || !launching) co_return;
        // A piece that no longer exists is passed over without being counted, though its gap is
        // still waited out.
        if (Fgameobj* item = items[next].get()) Launch(*item);
        co_await engine::Wait(engine::Random::Range(kShortestGap, kLongestGap));
    }
}

void Scene_Fgame::Launch(Fgameobj& item) {
    GameSound::Play(kLaunched);
    // Set before SetAni so that the piece can report from its first moment. The weak reference
    // keeps a late report from reaching a scene that is gone.
    item.FgameCon = [self = engine::WeakRef<Scene_Fgame>(this)](engine::GameObject* go, int type) {
        if (self) self->Show_Tips(go, type);
    };
    item.SetAni();
    ++showfoodnums;
}

// Taps and tips.

void Scene_Fgame::item_click(engine::GameObject* go, engine::PointerEventData&) {
    const Fgameobj* item = go ? go->GetComponent<Fgameobj>() : nullptr;
    if (!item) return;
    // The limit itself is a miss: a distance of 1.1 is perfect, 1.2 is not.
    Show_Tips(go, DistanceToMark(*item) < kPerfectDistance ? kPerfect : kMissedTap);
}

void Scene_Fgame::Show_Tips(engine::GameObject* item, int type) {
    if (!item) return;
    // A tip is a child of its piece, so having a child means a tip is still playing: further taps
    // are ignored and cannot score twice, and a fall only makes its sound. This relies on the item
    // template having no children. Once the tip of a missed tap is destroyed, the piece can be
    // tapped again.
    if (item->transform()->childCount() > 0) {
        if (type == kFallen) GameSound::Play(kFallenSound);
        return;
    }
    engine::GameObject* effect = nullptr;
    switch (type) {
        case kPerfect:
            PlayRole("f_game1", false);
            if (role && role->state()) role->state()->AddAnimation(0, "heihei", true, 0);
            GameSound::Play(kPerfectSound);
            effect = perfectEffect_.get();
            // Counted before the effect is looked for, so a scene without the effect still scores.
            ++WinCount;
            break;
        case kMissedTap:
            GameSound::Play(kMissedTapSound);
            effect = missEffect_.get();
            // Swells from 0.8 to 1.2, then is put straight back to 0.8 when the tween completes.
            engine::Tween::DOScale(item->transform(), kBounceScale, kBounceSeconds)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([bounced = engine::WeakRef<engine::GameObject>(item)] { SetUniformScale(bounced.get(), kItemScale); });
            break;
        case kFallen:
            effect = missEffect_.get();
            GameSound::Play(kFallenSound);
            break;
        default: engine::Log::Warning("Scene_Fgame: no tip of type {}", type); return;
    }
    if (!effect) {
        engine::Log::Warning("Scene_Fgame: the scene has no effect for tip {}", type);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*effect, item->transform());
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    RunTipEffect(item, copy, type);
}

// The tip stays on the piece while its animation plays, and a perfect piece goes with it.
void Scene_Fgame::RunTipEffect(engine::GameObject* item, engine::GameObject* copy, int type) {
    auto* skeleton = copy->GetComponent<engine::SkeletonAnimation>();
    engine::TrackEntry* entry = skeleton && skeleton->state()
                                    ? skeleton->state()->SetAnimation(0, type == kPerfect ? "perfect" : "miss", false)
                                    : nullptr;
    if (!entry) {
        // Left in place, the copy would count as a playing tip and block every later one on this
        // piece.
        engine::Destroy(copy);
        return;
    }
    if (type == kPerfect)
        if (auto* sprite = item->GetComponent<engine::SpriteRenderer>()) engine::Tween::DOFade(sprite, 0, kFadeSeconds);
    // At double speed, an animation of 1 s is over in 0.5 s.
    entry->timeScale = kEffectSpeed;
    entry->Complete += [piece = engine::WeakRef<engine::GameObject>(item), tip = engine::WeakRef<engine::GameObject>(copy),
                        type](engine::TrackEntry*) {
        if (type == kPerfect) SetActive(piece.get(), false);
        if (tip) engine::Destroy(tip.get());
    };
}

void Scene_Fgame::PlayRole(std::string_view animation, bool loop) { Play(role.get(), animation, loop); }

// The end of a play.

void Scene_Fgame::Update() {
    // showfoodnums counts launches, not results, so this fires while the last pieces are still on
    // their way. Clearing launching first makes sure IE_End starts once per play.
    if (!launching || showfoodnums < kItemsPerPlay) return;
    launching = false;
    StartSequence(IE_End());
}

engine::Sequence Scene_Fgame::IE_End() {
    GameSound::Stop(music_);
    music_ = 0;
    StopIdlePrompt();
    // The waits here add up to 5 s, in which the last pieces can still be tapped. WinCount is read
    // only when the win screen opens, so those taps count.
    co_await engine::Wait(3);
    PlayRole("B_game_tiao", false);
    GameSound::Play(kRoles[Sel_roleindex - 1].cheer);
    co_await engine::Wait(1);
    GameSound::Play(kAllClear);
    co_await engine::Wait(1);
    if (role) role->gameObject()->SetActive(false);
    OpenWinScreen("fgame", [this](std::vector<std::any>& list) { Success_callback(list); },
                  {std::any(WinCount), std::any(_randomindex), std::any(gamenums)});
}

void Scene_Fgame::Success_callback(std::vector<std::any>& list) {
    // A short list or an entry that is not an int gives null and is treated as the last play. With
    // kPlaysPerVisit at 2, a count of 1 starts another play and 2 records the win and leaves.
    const int* played = list.size() > 4 ? std::any_cast<int>(&list[4]) : nullptr;
    if (played && *played < kPlaysPerVisit) {
        StartSequence(IE_Play());
        return;
    }
    RecordWin();
    GameEntry::set_ChangeSceneId(Chapter::OfLetter('F')->story.sceneId);
}

}  // namespace Game
