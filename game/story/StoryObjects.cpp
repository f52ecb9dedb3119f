// The chapter's own objects, as every chapter handles them: its animated
// objects taken into records, shown in groups or entering with "ruchang",
// answering taps from the chapter's tap table; its plot animations and
// pictures shown and faded; the friends hidden and looped together.
#include "game/story/StoryComm.h"

#include <algorithm>

#include "engine/core/Colored.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Tween.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Constant.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/story/AniAlpha.h"
#include "game/story/EventTriggerListener.h"

namespace Game {
namespace {

// Keeps a chapter's animated objects as records in SkeletonList, by key, and drives them.
// TakeAnimatedObjects fills the list and hides the objects, so it has to run before the group and
// tap methods can find anything. A tap goes through TakeTap, which sets isClick, then React, which
// plays the reaction, and ends in IE_TouchAni_end, which steps the state and clears isClick. The
// remaining methods show, play, fade and hide plot objects that have no record.
constexpr const char* kEntrance = "ruchang";

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

// Both ends of the position range are included, and a record's key is its position less keyOffset:
// with an offset of 10, position 13 becomes key 3. Keys listed in drawingTasks start in state 0,
// which OpenIfUntraced looks for, and the others in state 1. A position without a skeleton is
// logged and skipped.
void StoryComm::TakeAnimatedObjects(GameObjList& list, const AnimatedObjects& which) {
    for (int position = which.firstPosition; position <= which.lastPosition; ++position) {
        engine::GameObject* obj = list.Get_GameObj(position);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) {
            engine::Log::Warning("{}: object list position {} holds no animated object", name(), position);
            continue;
        }
        AniData record;
        record.id = position - which.keyOffset;
        record.state = Contains(which.drawingTasks, record.id) ? 0 : 1;
        record.objname = obj->name();
        record.ani = skeleton;
        obj->SetActive(false);
        // Worked out before the record is moved into the list, because the moved-from record can
        // no longer be relied on to know its animations.
        const bool tappable = !which.onlyTouchable || record.Has_Ani("touch") || record.Has_Ani("touch2");
        SkeletonList[record.id] = std::move(record);
        if (!tappable) continue;
        if (EventTriggerListener* listener = EventTriggerListener::GetListener(obj))
            listener->onPointerClick +=
                [this](engine::GameObject* go, engine::PointerEventData& data) { ani_click(go, data); };
    }
}

engine::SkeletonAnimation* StoryComm::TakePlotAnimation(GameObjList& list, int position) {
    engine::GameObject* obj = TakePlotObject(list, position);
    auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (obj && !skeleton) engine::Log::Warning("{}: object list position {} holds no animated object", name(), position);
    return skeleton;
}

engine::GameObject* StoryComm::TakePlotObject(GameObjList& list, int position) {
    engine::GameObject* obj = list.Get_GameObj(position);
    if (!obj) {
        engine::Log::Warning("{}: object list position {} holds nothing", name(), position);
        return nullptr;
    }
    obj->SetActive(false);
    return obj;
}

// Logs an unknown key and returns null, so callers have to check the result before using it.
AniData* StoryComm::Record(int key) {
    auto found = SkeletonList.find(key);
    if (found != SkeletonList.end()) return &found->second;
    engine::Log::Warning("{}: there is no animated object {}", name(), key);
    return nullptr;
}

engine::GameObject* StoryComm::RecordObject(int key) {
    AniData* record = Record(key);
    return record ? record->obj() : nullptr;
}

void StoryComm::ShowRecord(int key, bool show) { SetActive(RecordObject(key), show); }

void StoryComm::EnterGroup(const std::vector<int>& keys, std::string_view after) {
    for (int key : keys)
        if (AniData* record = Record(key)) Enter(*record, after);
}

// Shows the object and starts its sound even when it has no entrance animation. An entry in
// entranceStart skips the beginning: with a 3 second entrance and a start of 1, PlaySound gets 2
// seconds and the track begins at second 1. With an empty `after`, nothing is queued to follow the
// entrance.
void StoryComm::Enter(AniData& record, std::string_view after) {
    SetActive(record.obj(), true);
    const auto skip = entranceStart.find(record.id);
    const float start = skip == entranceStart.end() ? 0 : skip->second;
    StartSequence(PlaySound(record.getanitimes(kEntrance) - start, kEntranceSound));
    if (!record.Has_Ani(kEntrance)) return;
    engine::TrackEntry* entrance = record.ani->state()->SetAnimation(0, kEntrance, false);
    if (!entrance) return;
    entrance->trackTime = start;
    if (after.empty()) return;
    // The entrance ends later, when the chapter or the record may be gone. The callback therefore
    // holds a weak reference and a key, and looks the record up again; `after` is copied because a
    // string_view would not keep its text alive.
    entrance->Complete += [self = engine::WeakRef<StoryComm>(this), key = record.id,
                           loop = std::string(after)](engine::TrackEntry*) {
        if (!self) return;
        if (auto found = self->SkeletonList.find(key); found != self->SkeletonList.end())
            found->second.play_ani(loop, true);
    };
}

void StoryComm::ShowGroup(const std::vector<int>& keys, std::string_view animation, bool loop) {
    for (int key : keys) {
        AniData* record = Record(key);
        if (!record) continue;
        SetActive(record->obj(), true);
        record->play_ani(animation, loop);
    }
}

// Only state 0 plays the entrance; any other state goes straight to "idle", and only there does
// loopIdle count.
void StoryComm::EnterOrShowGroup(const std::vector<int>& keys, int state, std::string_view after, bool loopIdle) {
    if (state == 0)
        EnterGroup(keys, after);
    else
        ShowGroup(keys, "idle", loopIdle);
}

void StoryComm::WearLanguageSkin(const std::vector<int>& keys) {
    std::string skin;
    if (AssetUtility::Lang == "zh") skin = "zhcn";
    if (AssetUtility::Lang == "en") skin = "en";
    // Any language other than these two keeps the skin the objects already have.
    if (skin.empty()) return;
    for (int key : keys) {
        AniData* record = Record(key);
        if (!record || !record->ani) continue;
        record->ani->initialSkinName = skin;
        // The skin name is an initial setting, so the skeleton is initialised again by force to
        // take it up.
        record->ani->Initialize(true);
    }
}

// Moves the objects up by what the fitted camera size exceeds the design size: 6 against 5 lifts
// them by 1. The shift is added to the current position, so a second call, or a key listed twice,
// moves an object again.
void StoryComm::HangFromTopEdge(const std::vector<int>& keys) {
    const float growth = GameCamera::FittedSize() - GameCamera::kDesignSize;
    for (int key : keys) {
        engine::GameObject* obj = RecordObject(key);
        if (!obj) continue;
        engine::Vector3 p = obj->transform()->localPosition();
        p.y += growth;
        obj->transform()->SetLocalPosition(p);
    }
}

// The empty table gives each object the default reaction: "touch", then looping "idle", and state
// 1.
void StoryComm::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    if (AniData* record = TakeTap(go)) React(*record, TapTable{});
}

// Finds the record by object name, so names need to be unique among the records. Objects with a
// key of 0 or below never answer. Setting isClick blocks further taps until IE_TouchAni_end or
// OpenIfUntraced clears it.
AniData* StoryComm::TakeTap(engine::GameObject* go) {
    if (!go) return nullptr;
    auto found = std::find_if(SkeletonList.begin(), SkeletonList.end(),
                              [go](const auto& entry) { return entry.second.objname == go->name(); });
    if (found == SkeletonList.end() || found->first <= 0 || found->second.isClick) return nullptr;
    found->second.isClick = true;
    return &found->second;
}

// Expects a record that TakeTap has just marked busy. The event is sent and the row's sounds play
// before the tap animation is checked, so they happen even when the object turns out to have none.
void StoryComm::React(AniData& record, const TapTable& table) {
    Analytics::Send(Constant::AdjestEvent::Interactivescene_click);
    const TapRow* row = table.Find(record.id, record.state);
    const TapReaction reaction = row ? row->reaction : TapReaction{};
    if (row)
        for (SoundId sound : row->sounds) GameSound::Play(sound);
    const bool hasTap = record.Has_Ani(reaction.tap);
    // Leaving before IE_TouchAni_end is started means isClick stays set, which is what keeps the
    // object busy.
    if (!hasTap && table.blockWithoutTap) return;
    record.play_ani(reaction.tap, false);
    // The loop name goes in as its own string because the sequence outlives this call, while the
    // reaction holds only a view.
    StartSequence(IE_TouchAni_end(record.id, record.getanitimes(reaction.tap), std::string(reaction.loop),
                                  reaction.nextState));
}

// Takes a key rather than a reference and looks the record up after the wait, since the list may
// have changed meanwhile. An empty loop leaves the tap's last pose. The new state is in place
// before isClick is cleared, so the next tap finds the right row.
engine::Sequence StoryComm::IE_TouchAni_end(int key, float seconds, std::string loop, int nextState) {
    co_await engine::Wait(seconds);
    AniData* record = Record(key);
    if (!record) co_return;
    if (!loop.empty()) record->play_ani(loop, true);
    record->state = nextState;
    record->isClick = false;
}

void StoryComm::Play(engine::SkeletonAnimation* target, std::string_view animation, bool loop) {
    if (target) target->state()->SetAnimation(0, animation, loop);
}

void StoryComm::ShowPlotAnimation(engine::SkeletonAnimation* target, std::string_view animation) {
    if (!target) return;
    target->gameObject()->SetActive(true);
    Play(target, animation, false);
}

void StoryComm::Hide(engine::SkeletonAnimation* target) { SetActive(ObjectOf(target), false); }

void StoryComm::FadeOut(engine::SkeletonAnimation* target, float alpha) {
    if (target) target->gameObject()->GetOrAddComponent<AniAlpha>()->SetAlpha(alpha);
}

void StoryComm::SetTimeScale(AniData* record, float scale) {
    if (record && record->ani) record->ani->timeScale = scale;
}

// `place` is a method of this object, run after the line starts and before the animation does.
void StoryComm::CloseUp(engine::SkeletonAnimation* who, void (StoryComm::*place)(), PlotSoundId line,
                        std::string_view animation) {
    GameSound::PlayPlot(line);
    (this->*place)();
    Play(who, animation, false);
}

// Alpha is set to 0 before the object is activated, so it cannot flash up opaque ahead of the
// fade. Growth runs alongside the fade for the same time: scale 0.8 with growTo 1 ends at full
// size as the picture becomes opaque. A picture without a Colored component appears at once.
void StoryComm::ShowPicture(engine::GameObject* picture, float scale, float growTo) {
    if (!picture) return;
    auto* colored = picture->GetComponent<engine::Colored>();
    picture->transform()->SetLocalScale({scale, scale, scale});
    if (colored) {
        engine::Color c = colored->color();
        c.a = 0;
        colored->set_color(c);
    }
    picture->SetActive(true);
    if (colored) engine::Tween::DOFade(colored, 1, kPictureFadeInSeconds);
    if (growTo != scale) engine::Tween::DOScale(picture->transform(), growTo, kPictureFadeInSeconds);
}

void StoryComm::HidePicture(engine::GameObject* picture) {
    if (!picture) return;
    auto* colored = picture->GetComponent<engine::Colored>();
    if (!colored) {
        picture->SetActive(false);
        return;
    }
    // The picture stays active until the fade is over, and may be destroyed before then, so the
    // callback holds it weakly.
    engine::Tween::DOFade(colored, 0, kPictureFadeOutSeconds).OnComplete([shown = engine::WeakRef<engine::GameObject>(picture)] {
        if (shown) shown->SetActive(false);
    });
}

void StoryComm::HideFriends() {
    for (engine::SkeletonAnimation* friendOnStage : {bao.get(), xiong.get(), yang.get()})
        SetActive(ObjectOf(friendOnStage), false);
}

// Play skips a null target, so a chapter need not have all three friends.
void StoryComm::LoopFriends(std::string_view animation) {
    for (engine::SkeletonAnimation* friendOnStage : {yang.get(), xiong.get(), bao.get()})
        Play(friendOnStage, animation, true);
}

}  // namespace Game
