/*
 * Runs the bedroom. Start takes objects 1 to 14 as records, and from then on a tap reaches React
 * with its record already marked busy. React chooses by key and by the record's state, 1 for the
 * first look and 2 for the second, then plays an animation or starts a sequence that moves the
 * home character. The completion listeners and StandAgain clear isClick, so a new reaction must
 * reach one of them or clear it itself, unless it is meant to work once, like the clothes.
 */
#include "game/scenes/Scene_Main_C.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tween.h"
#include "game/core/Chapters.h"

namespace Game {

// EntityBase's table asks the component registry for this script by name, so the two names must
// stay the same.
STORY_REGISTER_COMPONENT(Scene_Main_C);

namespace {
constexpr int kSwitchOn = 3;
constexpr int kSwitchOff = 2;
}  // namespace

void Scene_Main_C::Start() {
    objlist = GetComponent<GameObjList>();
    if (!objlist) {
        engine::Log::Error("Scene_Main_C: the room has no object list; it stays still");
        return;
    }
    for (int position = kFirstObject; position <= kLastObject; ++position) TakeRecord(position, position);
    TakeBackground(objlist->Get_GameObj(kBackground));
    TakeHomeCharacter();
    // Comes last, so that the records, background and character are in place when the curtain
    // goes.
    ShowRoom();
}

void Scene_Main_C::guangstate(int index) {
    if (AniData* lamp = Record(kLamp)) PlayOnce(*lamp, index);
}

void Scene_Main_C::React(AniData& record) {
    const int key = record.id;
    const bool first = record.state == 1;
    // Handled ahead of the state check, so the clothes react in whatever state they are; isClick
    // is what keeps a second tap out.
    if (key == kClothes) {
        StartSequence(click_yifu(key), "click_yifu");
        return;
    }
    if (!first && record.state != 2) return;
    switch (key) {
        case kSwitch:
            // Lamp and switch share their animation indexes: from state 1 both play 3 and the
            // switch moves to state 2, from state 2 both play 2 and it returns to 1.
            guangstate(first ? kSwitchOn : kSwitchOff);
            PlayThenState(record, first ? kSwitchOn : kSwitchOff, first ? 2 : 1);
            break;
        case kBed:
            if (first) StartSequence(baozi_gobed(key), "baozi_gobed");
            break;
        case kTwoLookProp: PlayThenState(record, first ? 1 : 0, first ? 2 : 1); break;
        case kWardrobe:
            if (first)
                StartSequence(baozi_goguizi(key), "baozi_goguizi");
            else
                StartSequence(baozi_gostand(key), "baozi_gostand");
            break;
        default:
            if (first) PlayProp(record);
            break;
    }
}

// The room's completion listeners stay for as long as the room: each later
// completion on the object runs every one added so far, in order.
void Scene_Main_C::PlayThenState(AniData& record, int index, int nextState) {
    if (!PlayOnce(record, index)) return;
    engine::WeakRef<Scene_Main_C> self(this);
    const int key = record.id;
    // Older listeners still run, but the newest runs last and its state stands: after a third tap
    // on the switch the state is set to 2, then 1, then 2.
    OnEveryCompletion(record, [self, key, nextState] {
        if (AniData* done = self ? self->Record(key) : nullptr) {
            done->isClick = false;
            done->state = nextState;
        }
    });
}

// The prop's first animation follows its tap and, with the listener staying, repeats ever after.
void Scene_Main_C::PlayProp(AniData& record) {
    if (!PlayOnce(record, 1)) return;
    engine::WeakRef<Scene_Main_C> self(this);
    const int key = record.id;
    OnEveryCompletion(record, [self, key] {
        if (AniData* done = self ? self->Record(key) : nullptr) {
            done->isClick = false;
            // This plays once without looping, and its own completion calls the listener again,
            // which is what keeps the prop repeating.
            done->play_idle(0);
        }
    });
}

void Scene_Main_C::Turn(engine::Vector3 facing) {
    if (engine::GameObject* character = baozi ? baozi->obj() : nullptr)
        engine::Tween::DOLocalRotate(character->transform(), facing, kTurnSeconds);
}

void Scene_Main_C::Loop(const char* animation) {
    engine::SkeletonInstance* skeleton = baozi ? baozi->ani() : nullptr;
    if (skeleton && skeleton->state()) skeleton->state()->SetAnimation(0, animation, true);
}

void Scene_Main_C::WalkTo(engine::Vector3 to, float seconds, engine::Vector3 facing, std::function<void()> arrived) {
    engine::GameObject* character = baozi ? baozi->obj() : nullptr;
    if (!character) {
        engine::Log::Warning("Scene_Main_C: there is no home character to walk");
        // Arriving at once still runs the caller's last step, so the tapped record does not stay
        // busy for want of a character.
        arrived();
        return;
    }
    Turn(facing);
    Loop(kWalk);
    engine::Tween::DOMove(character->transform(), to, seconds).OnComplete(std::move(arrived));
}

void Scene_Main_C::StandAgain(int key, int state) {
    if (AniData* record = Record(key)) {
        record->isClick = false;
        record->state = state;
    }
    Turn(kFacingLeft);
    Loop(kStanding);
}

// The bed stays busy throughout: a walk of 2 s, the yawn loop until 10 s after setting off, then 2
// s back, about 12 s before StandAgain lets taps in. State 2 only marks the stay at the bed.
engine::Sequence Scene_Main_C::baozi_gobed(int key) {
    co_await engine::Wait(kStartDelay);
    engine::WeakRef<Scene_Main_C> self(this);
    WalkTo(kByTheBed, kBedWalkSeconds, kFacingLeft, [self, key] {
        if (!self) return;
        if (AniData* bed = self->Record(key)) bed->state = 2;
        self->Loop(kYawn);
    });
    co_await engine::Wait(kAtTheBedSeconds);
    WalkTo(kStandingAt, kBedWalkSeconds, kFacingRight, [self, key] {
        if (self) self->StandAgain(key, 1);
    });
}

engine::Sequence Scene_Main_C::baozi_goguizi(int key) {
    co_await engine::Wait(kStartDelay);
    if (AniData* wardrobe = Record(key); wardrobe && wardrobe->obj())
        engine::Tween::DOMove(wardrobe->obj()->transform(), kWardrobeAside, kWardrobeSeconds);
    engine::WeakRef<Scene_Main_C> self(this);
    // Slide and walk start together and both last 1 s. Leaving the record in state 2 makes the
    // next tap run baozi_gostand, which undoes both.
    WalkTo(kByTheWardrobe, kWardrobeSeconds, kFacingRight, [self, key] {
        if (self) self->StandAgain(key, 2);
    });
}

engine::Sequence Scene_Main_C::baozi_gostand(int key) {
    co_await engine::Wait(kStartDelay);
    if (AniData* wardrobe = Record(key); wardrobe && wardrobe->obj())
        engine::Tween::DOMove(wardrobe->obj()->transform(), kWardrobeHome, kWardrobeSeconds);
    engine::WeakRef<Scene_Main_C> self(this);
    WalkTo(kStandingAt, kWardrobeSeconds, kFacingLeft, [self, key] {
        if (self) self->StandAgain(key, 1);
    });
}

// The clothes stay busy after the change: the outfit is put on once per visit.
engine::Sequence Scene_Main_C::click_yifu(int key) {
    co_await engine::Wait(kStartDelay);
    if (AniData* clothes = Record(key)) PlayOnce(*clothes, 1);
    engine::SkeletonInstance* skeleton = baozi ? baozi->ani() : nullptr;
    if (skeleton && skeleton->skeleton()) skeleton->skeleton()->SetSkin(kOutfit);
    co_await engine::Wait(kChangingSeconds);
    // The record is looked up again instead of being held across the wait.
    if (AniData* clothes = Record(key)) clothes->state = 2;
}

void Scene_Main_C::OnSwipe(Swipe swipe) {
    if (swipe == Swipe::kRight) SwipeToRoom("Main", SceneIds::kHomeRoom);
}

}  // namespace Game
