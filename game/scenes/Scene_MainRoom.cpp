/*
 * Shared ground of the home rooms: it takes the room's objects into records, hooks up their taps
 * and turns drags on the background into swipes. A tap goes from the listener through ani_click
 * and TakeTap, which marks the record busy, to the React of the room, which must clear that mark
 * when its reaction is over. The play and completion helpers serve those reactions. Taking records
 * needs objlist to be set first.
 */
#include "game/scenes/Scene_MainRoom.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/GameEntry.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/SkeletonFun.h"
#include "game/ui/UIController.h"

namespace Game {
namespace {

// The swipe's log line starts with a row of backquotes so it stands out among the others.
constexpr std::string_view kSwipeMark = "```````````````";

engine::AnimationState* StateOf(const AniData& record) { return record.ani ? record.ani->state() : nullptr; }

}  // namespace

Scene_MainRoom::Swipe Scene_MainRoom::SwipeOf(const engine::PointerEventData& data) {
    // Measured from where the press began, and sideways only: up and down movement is ignored, and
    // a distance of exactly kSwipePixels is still no swipe.
    const float moved = data.position.x - data.pressPosition.x;
    if (moved > kSwipePixels) {
        engine::Log::Info("{}向右滑动", kSwipeMark);
        return Swipe::kRight;
    }
    if (moved < -kSwipePixels) {
        engine::Log::Info("{}向左滑动", kSwipeMark);
        return Swipe::kLeft;
    }
    return Swipe::kNone;
}

void Scene_MainRoom::OpenCurtain(const std::string& text) {
    if (UIController* ui = UIController::init())
        ui->openui("Loadui", "loading", text);
    else
        engine::Log::Warning("Home room: there is no UI controller for the curtain '{}'", text);
}

void Scene_MainRoom::SwipeToRoom(const std::string& text, int sceneId) {
    // The curtain is asked for before the scene change, so that it covers the switch.
    OpenCurtain(text);
    GameEntry::set_ChangeSceneId(sceneId);
}

void Scene_MainRoom::ShowRoom() {
    UIController* ui = UIController::init();
    if (!ui) {
        engine::Log::Warning("Home room: there is no UI controller to lift the curtain and show the main menu");
        return;
    }
    // The curtain goes first, then the main menu opens over the room.
    ui->closeui("Loadui", std::string("Loaduidata"));
    ui->openui("Mainui", "default");
}

// Points into SkeletonList itself, so changes made through it stay; null for a key that was not
// taken.
AniData* Scene_MainRoom::Record(int key) {
    auto it = SkeletonList.find(key);
    return it == SkeletonList.end() ? nullptr : &it->second;
}

void Scene_MainRoom::TakeRecord(int position, int key) {
    engine::GameObject* obj = objlist ? objlist->Get_GameObj(position) : nullptr;
    auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skeleton) {
        engine::Log::Warning("{}: position {} of the room holds no animated object; it stays still", name(), position);
        return;
    }
    AniData record;
    record.id = key;
    record.state = 1;
    // TakeTap finds the record by this name, so animated objects in one room need names of their
    // own.
    record.objname = obj->name();
    record.ani = skeleton;
    // The indices given to PlayOnce count in this list.
    record.anilist = SkeletonFun::Animations(skeleton);
    SkeletonList[key] = std::move(record);
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(obj))
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { ani_click(go, d); };
}

void Scene_MainRoom::TakeBackground(engine::GameObject* background) {
    bg = background;
    EventTriggerListener* listener = EventTriggerListener::GetListener(background);
    if (!listener) return;
    listener->onPointerClick += [this](engine::GameObject*, engine::PointerEventData&) { bg_click(); };
    // One handler serves both ends of a drag, since SwipeOf measures each event from the press. A
    // drag that has barely moved at its start gives kNone there and is judged at its end.
    auto drag = [this](engine::GameObject* go, engine::PointerEventData& d) { bg_drag(go, d); };
    listener->onBeginDrag += drag;
    listener->onEndDrag += drag;
}

void Scene_MainRoom::TakeHomeCharacter() {
    engine::GameObject* obj = objlist ? objlist->Get_GameObj(kHomeCharacter) : nullptr;
    if (!obj) {
        engine::Log::Warning("{}: the room has no home character at position {}", name(), kHomeCharacter);
        return;
    }
    baozi = obj->GetOrAddComponent<AniCon>();
    if (engine::SkeletonInstance* skeleton = baozi->ani(); skeleton && skeleton->state())
        skeleton->state()->SetAnimation(0, kStanding, true);
    if (UIController* ui = UIController::init()) ui->baozi = baozi.get();
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(obj))
        listener->onPointerClick += [this](engine::GameObject*, engine::PointerEventData&) { baozi_click(); };
}

void Scene_MainRoom::baozi_click() {
    if (baozi) baozi->Main_click();
}

void Scene_MainRoom::bg_drag(engine::GameObject*, engine::PointerEventData& eventData) {
    OnSwipe(SwipeOf(eventData));
}

AniData* Scene_MainRoom::TakeTap(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto& [key, record] : SkeletonList) {
        if (record.objname != go->name()) continue;
        // The first record with the name settles the tap: a busy one swallows it, and keys of 0 or
        // below never react.
        if (key <= 0 || record.isClick) return nullptr;
        // Set before the record is handed out, so a second tap during the reaction is refused.
        record.isClick = true;
        return &record;
    }
    return nullptr;
}

void Scene_MainRoom::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    if (AniData* record = TakeTap(go)) React(*record);
}

// False means nothing was started and no completion will follow; the caller then has to free the
// record itself.
bool Scene_MainRoom::PlayOnce(AniData& record, int index) {
    engine::AnimationState* state = StateOf(record);
    const engine::Animation* animation = state ? SkeletonFun::At(record.anilist, index, "Home room") : nullptr;
    if (!animation) return false;
    state->SetAnimation(0, animation, false);
    return true;
}

// Stays subscribed for good: it also runs after later animations and after each round of a loop,
// and a second call adds a second handler.
void Scene_MainRoom::OnEveryCompletion(AniData& record, std::function<void()> then) {
    if (engine::AnimationState* state = StateOf(record))
        state->Complete += [then = std::move(then)](engine::TrackEntry*) { then(); };
}

void Scene_MainRoom::OnNextCompletion(AniData& record, std::function<void()> then) {
    engine::AnimationState* state = StateOf(record);
    // Without a skeleton state `then` is dropped and never runs.
    if (!state) return;
    // The handler needs its own subscription number to remove itself, but that is known only once
    // += has returned. The shared int lets it read the number written afterwards; a plain copy
    // would still hold 0.
    auto id = std::make_shared<int>(0);
    *id = state->Complete += [state, id, then = std::move(then)](engine::TrackEntry*) {
        // Unsubscribes before calling `then`, which may start a loop, as the monster's does;
        // otherwise each round of that loop would call it again.
        state->Complete.Remove(*id);
        then();
    };
}

}  // namespace Game
