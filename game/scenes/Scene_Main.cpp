/*
 * Gives the first home room its reactions. A tap on an animated object reaches React with its
 * record already marked busy; React picks the answer by key and by state, 1 or 2, and the
 * animation, slide or bed sequence it starts clears the mark and stores the next state when it
 * ends. Any new reaction has to do the same, or its object stops answering. Curtain and light have
 * no record: they keep their state in their Scene_MainAnimator.
 */
#include "game/scenes/Scene_Main.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/core/Chapters.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/SkeletonFun.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Main);

namespace {

// The little monster's two loops.
constexpr int kMonsterAwake = 0;
constexpr int kMonsterAsleep = 1;
// Played once between the two loops, in both directions.
constexpr int kMonsterTurn = 2;

// Switches just the mesh and the collider; the object itself stays active.
void ShowCharacter(engine::GameObject* obj, bool meshShown, bool tappable) {
    if (auto* mesh = obj->GetComponent<engine::MeshRenderer>()) mesh->set_enabled(meshShown);
    if (auto* collider = obj->GetComponent<engine::Collider2D>()) collider->set_enabled(tappable);
}

}  // namespace

void Scene_Main::Start() {
    objlist = GetComponent<GameObjList>();
    if (!objlist) {
        engine::Log::Error("Scene_Main: the room has no object list; it stays still");
        return;
    }
    // Position 5 becomes key 1 and position 21 key 17; positions 6 and 22 would be keys 2 and 18
    // and are passed over.
    for (int position = kFirstObject; position <= kLastObject; ++position)
        if (UsedKey(position - kKeyOffset)) TakeRecord(position, position - kKeyOffset);
    TakeAnimators();
    TakeBackground(objlist->Get_GameObj(kBackground));
    TakeHomeCharacter();
    // Matches state 1, which TakeRecord gives each record: the monster starts asleep, and its
    // first tap wakes it.
    xiaoguaishou(false);
    ShowRoom();
}

void Scene_Main::TakeAnimators() {
    engine::GameObject* curtain = objlist->Get_GameObj(kCurtain);
    engine::GameObject* light = objlist->Get_GameObj(kLight);
    if (curtain) {
        chuanlian = curtain->GetOrAddComponent<Scene_MainAnimator>();
        if (EventTriggerListener* listener = EventTriggerListener::GetListener(curtain))
            listener->onPointerClick += [this](engine::GameObject*, engine::PointerEventData&) { chuanlian_click(); };
    } else {
        engine::Log::Warning("Scene_Main: the room has no curtain at position {}", kCurtain);
    }
    if (light)
        guang = light->GetOrAddComponent<Scene_MainAnimator>();
    else
        engine::Log::Warning("Scene_Main: the room has no light at position {}", kLight);
}

void Scene_Main::chuanlian_click() {
    if (!chuanlian) return;
    const int next = chuanlian->GetInteger(Scene_MainAnimator::kState) == 1 ? 2 : 1;
    chuanlian->SetInteger(Scene_MainAnimator::kState, next);
    // The light is handed the curtain's new value and does not toggle its own, so the two cannot
    // drift apart.
    if (guang) guang->SetInteger(Scene_MainAnimator::kState, next);
}

// Plays without looking at or changing the record's busy mark and state, unlike a tap.
void Scene_Main::playani(int id, int aniindex) {
    if (AniData* record = Record(id)) PlayOnce(*record, aniindex);
}

void Scene_Main::touch_idani(int id) { playani(id, 1); }

void Scene_Main::xiaoguaishou(bool awake) {
    AniData* monster = Record(kMonster);
    if (!monster || !monster->ani) return;
    if (const engine::Animation* loop =
            SkeletonFun::At(monster->anilist, awake ? kMonsterAwake : kMonsterAsleep, "Scene_Main.xiaoguaishou"))
        monster->ani->state()->SetAnimation(0, loop, true);
}

void Scene_Main::React(AniData& record) {
    // State 1 is how the room opens. A panel in state 1 slides out to 1.91 or -1.91 and goes to
    // state 2; the next tap brings it back to 0 and state 1.
    const bool first = record.state == 1;
    switch (record.id) {
        case kBed: StartSequence(IE_Bed(first ? 2 : 1), first ? "baozi_sleep" : "baozi_wake"); break;
        case kMonster: MonsterTap(record); break;
        case kPanelRight: SlidePanel(record, first ? kPanelSlide : 0, first ? 2 : 1); break;
        case kPanelLeft: SlidePanel(record, first ? -kPanelSlide : 0, first ? 2 : 1); break;
        // In state 1 this prop plays animation 1, in state 2 animation 0; the three-look prop
        // plays 2, then 1.
        case kTwoLookProp: PlayThenState(record, first ? 1 : 0, first ? 2 : 1); break;
        case kThreeLookProp: PlayThenState(record, first ? 2 : 1, first ? 2 : 1); break;
        default: PlayThenState(record, 1, record.state); break;
    }
}

void Scene_Main::PlayThenState(AniData& record, int index, int nextState) {
    if (!PlayOnce(record, index)) {
        // Nothing was started, so no completion will come to free the record; it is freed here and
        // keeps its state.
        record.isClick = false;
        return;
    }
    // The callback can outlive the room, so it holds a weak reference and the key, and looks the
    // record up again when it runs.
    engine::WeakRef<Scene_Main> self(this);
    const int key = record.id;
    OnNextCompletion(record, [self, key, nextState] {
        AniData* done = self ? self->Record(key) : nullptr;
        if (!done) return;
        done->isClick = false;
        done->state = nextState;
        // The turn has played out, so the loop of the new state has to be started: 2 is awake, 1
        // asleep.
        if (key == kMonster) self->xiaoguaishou(nextState == 2);
    });
}

void Scene_Main::MonsterTap(AniData& record) { PlayThenState(record, kMonsterTurn, record.state == 1 ? 2 : 1); }

void Scene_Main::SlidePanel(AniData& record, float toX, int nextState) {
    engine::GameObject* panel = record.obj();
    if (!panel) {
        record.isClick = false;
        return;
    }
    engine::WeakRef<Scene_Main> self(this);
    const int key = record.id;
    engine::Tween::DOMoveX(panel->transform(), toX, kPanelSeconds).OnComplete([self, key, nextState] {
        if (AniData* done = self ? self->Record(key) : nullptr) {
            done->isClick = false;
            done->state = nextState;
        }
    });
}

// To bed (or up again): the character vanishes, reappears in its new place and settles.
engine::Sequence Scene_Main::IE_Bed(int nextState) {
    co_await engine::Wait(kStartDelay);
    const bool asleep = nextState == 2;
    // The character is looked up again after the wait, since it may be gone by then.
    if (engine::GameObject* character = baozi ? baozi->obj() : nullptr) {
        character->transform()->SetLocalPosition(asleep ? kAsleepAt : kAwakeAt);
        // Hidden in the same step as the move, so the jump isn't seen. Asleep it also takes no
        // taps, which leaves waking it to the bed.
        ShowCharacter(character, false, !asleep);
        if (engine::SkeletonInstance* skeleton = baozi->ani(); skeleton && skeleton->state())
            skeleton->state()->SetAnimation(0, asleep ? "sleep" : kStanding, true);
    }
    co_await engine::Wait(kHiddenSeconds);
    if (engine::GameObject* character = baozi ? baozi->obj() : nullptr) ShowCharacter(character, true, !asleep);
    co_await engine::Wait(kSettleSeconds);
    // Stands outside the character checks, so the bed is freed even without a character. It takes
    // taps again 1.2 seconds after the move: 0.2 hidden and 1 to settle.
    if (AniData* bed = Record(kBed)) {
        bed->isClick = false;
        bed->state = nextState;
    }
}

void Scene_Main::OnSwipe(Swipe swipe) {
    // The only way out by swipe; a swipe to the right does nothing here.
    if (swipe == Swipe::kLeft) SwipeToRoom("Main_C", SceneIds::kHomeRoom2);
}

}  // namespace Game
