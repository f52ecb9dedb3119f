/*
 * Runs a matching game in which characters are carried to the doors that show their shape.
 * ChooseShapes deals the same shape values to doors and characters in different orders, and a drop
 * is right when the two values are equal. Dragging and tapping share one carry state: PickUp puts
 * a copy on the drag holder, Drop compares the values, and then either SendBack undoes the carry
 * or Match opens the door. OnDoorOpened frees the state for the next character and, once the last
 * pair is matched, starts the win. One character at a time can be carried, so `isDrag` and
 * `now_drag_ok` guard the input handlers.
 */
#include "game/games/Scene_Egame.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Tween.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/GameObjectLooks.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Egame);

namespace {

constexpr SoundId kCharactersReady = 1090;
constexpr SoundId kDoorOpens = 1111;
constexpr SoundId kDoorCloses = 1112;
constexpr SoundId kLatch = 1113;
constexpr SoundId kWrongDrop = 1114;
constexpr SoundId kWrongBuzz = 1115;
constexpr PlotSoundId kInstructions = 1122;
constexpr PlotSoundId kErrorVoice = 1123;

constexpr float kPictureScale = 1.4f;
constexpr float kCharacterScale = 1.4f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kIntroSeconds = 3.5f;
constexpr engine::Vector3 kLiftedScale{0.8f, 0.8f, 0.5f};
// Lifted by a tap, a character rises a little, so the child sees it is picked up.
constexpr float kTapLift = 0.5f;
// The lifted character draws over the doors it is carried past.
constexpr int kLiftedOrder = 100;
constexpr float kPulseScale = 2.5f;
constexpr float kPulseLegSeconds = 1;
// Legs go back and forth, so the number has to be even for the picture to end at the size it
// started from.
constexpr int kPulseLegs = 4;
constexpr float kShapeVoiceDelay = 1;
constexpr float kErrorVoiceDelay = 0.5f;
constexpr float kErrorVoiceLockSeconds = 2;
constexpr float kWinSeconds = 5;

void Play(engine::SkeletonAnimation* target, std::string_view animation, bool loop) {
    if (target && target->state()) target->state()->SetAnimation(0, animation, loop);
}

// Turns off the renderer alone. The object stays active, so a hidden character still gets the
// events of the drag that hid it.
void SetDrawn(engine::GameObject* obj, bool drawn) {
    if (auto* renderer = obj ? obj->GetComponent<engine::MeshRenderer>() : nullptr) renderer->set_enabled(drawn);
}

engine::Camera* MainCamera() { return GameEntry::init() ? GameEntry::init()->mainCamera() : nullptr; }

}  // namespace

// A shape value is an index into this table and also into picList, so the order here must be that
// of the shape pictures in the object list; otherwise skin and voice would not fit the picture on
// the door.
const std::array<Scene_Egame::Shape, Scene_Egame::kShapeCount>& Scene_Egame::Shapes() {
    static const std::array<Shape, kShapeCount> shapes{{
        {"lingxing", 1129},
        {"liubianxing", 1132},
        {"sanjiaoxing", 1128},
        {"taoxin", 1126},
        {"tixing", 1131},
        {"wujiaoxing", 1127},
        {"yuanxing", 1130},
        {"yueya", 1133},
        {"changfangxing", 1125},
        {"zhengfangxing", 1124},
    }};
    return shapes;
}

// Goes from the character to its value and from there to the place of that value among the doors.
// With doors {3, 7, 0, 9} and characters {0, 3, 9, 7}, character 0 carries 0 and belongs to door
// 2. Values are unique, so the first find is the right one.
int Scene_Egame::DoorFor(int character) const {
    if (character < 0 || character >= kPairs) return -1;
    auto door = std::find(PicvalueList.begin(), PicvalueList.end(), NiuvalueList[size_t(character)]);
    return door != PicvalueList.end() ? int(door - PicvalueList.begin()) : -1;
}

// Start-up.

void Scene_Egame::StartGame() {
    // Comes first because hiding, binding and dressing all walk the lists filled here.
    TakeObjects();
    HideAtStart();
    BindInput();
    StartSequence(initgame());
    // The carry state has room for one character, so a second finger is kept out.
    engine::Input::set_multiTouchEnabled(false);
    PinToScreenEdges({kFirstRaised, kFirstRaised + 1}, {kFirstLowered, kFirstLowered + 1});
}

void Scene_Egame::TakeObjects() {
    auto* list = GetComponent<GameObjList>();
    if (!list) {
        engine::Log::Error("Scene_Egame: the scene '{}' has no object list", name());
        return;
    }
    // A missing skeleton is logged and yields an empty reference that is still stored, so index i
    // means the same pair in the character, door and picture lists.
    auto skeletonAt = [list](int entry) {
        engine::GameObject* obj = list->Get_GameObj(entry);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) engine::Log::Warning("Scene_Egame: object list entry {} has no skeleton", entry);
        return engine::WeakRef<engine::SkeletonAnimation>(skeleton);
    };
    niuList.clear();
    doorList.clear();
    doorPicList.clear();
    for (int i = 0; i < kPairs; ++i) {
        niuList.push_back(skeletonAt(kFirstCharacter + i));
        doorList.push_back(skeletonAt(kFirstDoor + i));
        doorPicList.emplace_back(list->Get_GameObj(kFirstDoorPicture + i));
    }
    picList.clear();
    for (int i = 0; i < kShapeCount; ++i) picList.emplace_back(list->Get_GameObj(kFirstShapePicture + i));
    dragobj = list->Get_GameObj(kDragHolder);
    if (!dragobj) engine::Log::Warning("Scene_Egame: the scene has no drag holder; the characters cannot be carried");
}

void Scene_Egame::HideAtStart() {
    for (int i = 0; i < kPairs; ++i) SetActive(Character(i), false);
    SetActive(dragobj.get(), false);
}

void Scene_Egame::BindInput() {
    for (auto& niu : niuList) {
        EventTriggerListener* listener = niu ? EventTriggerListener::GetListener(niu->gameObject()) : nullptr;
        if (!listener) continue;
        // One handler serves all characters: it finds out which one is meant by looking up `go`
        // with IndexIn.
        listener->onDrag += [this](engine::GameObject* go, engine::PointerEventData& d) { niu_onDrag(go, d); };
        listener->onEndDrag += [this](engine::GameObject* go, engine::PointerEventData& d) { niu_onEndDrag(go, d); };
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { niu_click(go, d); };
    }
    for (auto& door : doorList) {
        EventTriggerListener* listener = door ? EventTriggerListener::GetListener(door->gameObject()) : nullptr;
        if (!listener) continue;
        listener->onPointerEnter += [this](engine::GameObject* go, engine::PointerEventData& d) {
            door_onPointerEnter(go, d);
        };
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { door_click(go, d); };
    }
}

// A play.

engine::Sequence Scene_Egame::initgame() {
    ++gamenums;
    OkCounts = 0;
    isSuccess = false;
    ChooseShapes();
    DressCharacters();
    // As long as the growing tween of DressCharacters, so the sound comes when the characters
    // reach full size.
    co_await engine::Wait(kGrowSeconds);
    GameSound::Play(kCharactersReady);
    GameSound::PlayPlot(kInstructions);
    co_await engine::Wait(kIntroSeconds);
    // On the first play characters can not be picked up before this point, 4 s after the start
    // (0.5 s growing and 3.5 s of instructions).
    Can_Drag = true;
    StartIdlePrompt(kIdlePromptSeconds, [this] { Tips_callback(); });
}

void Scene_Egame::ChooseShapes() {
    PicvalueList.clear();
    // Draws again until the value is new. This ends only because there are at least as many shapes
    // as pairs; raising kPairs above kShapeCount would loop forever.
    while (int(PicvalueList.size()) < kPairs) {
        const int value = engine::Random::Range(0, kShapeCount);
        if (std::find(PicvalueList.begin(), PicvalueList.end(), value) == PicvalueList.end()) PicvalueList.push_back(value);
    }
    for (int i = 0; i < kPairs; ++i) {
        engine::GameObject* picture = doorPicList[size_t(i)].get();
        // A pulse left from an earlier match would go on changing the scale that is set below.
        engine::Tween::KillTweensOf(picture);
        SetSprite(picture, picList[size_t(PicvalueList[size_t(i)])].get());
        SetUniformScale(picture, kPictureScale);
    }
    // Swapping every place with one of the first three never leaves the
    // fourth character under its own door's shape: the order always changes.
    NiuvalueList = PicvalueList;
    // For example, {3, 7, 0, 9} with the draws 1, 1, 0, 2 becomes {7, 3, 0, 9}, stays so, then {0,
    // 3, 7, 9} and at last {0, 3, 9, 7}. The first three may keep their own place: the draws 0, 1,
    // 2, 2 give {3, 7, 9, 0}.
    for (int i = 0; i < kPairs; ++i) std::swap(NiuvalueList[size_t(i)], NiuvalueList[size_t(engine::Random::Range(0, 3))]);
}

void Scene_Egame::DressCharacters() {
    for (int i = 0; i < kPairs; ++i) {
        engine::SkeletonAnimation* niu = niuList[size_t(i)].get();
        if (!niu) continue;
        // A character matched in an earlier play was left with its renderer off by PickUp and its
        // object inactive by Match, so both are turned on again here.
        SetDrawn(niu->gameObject(), true);
        // Has to be set before Initialize, which builds the skeleton anew with this skin.
        niu->initialSkinName = Shapes()[size_t(NiuvalueList[size_t(i)])].skin;
        niu->Initialize(true);
        // Set to 0 before the object is activated, so it does not flash at its old size before
        // growing.
        SetUniformScale(niu->gameObject(), 0);
        niu->gameObject()->SetActive(true);
        engine::Tween::DOScale(niu->transform(), kCharacterScale, kGrowSeconds);
    }
}

void Scene_Egame::Tips_callback() { GameSound::PlayPlot(kInstructions); }

// Carrying a character.

void Scene_Egame::niu_onDrag(engine::GameObject* go, engine::PointerEventData& data) {
    const int character = IndexIn(niuList, go);
    if (isDrag) {
        // Once a match is running, or when the event belongs to another character, the carried one
        // stays where it is.
        if (character != Drag_index || now_drag_ok) return;
        // A tap-lifted character that is dragged on is carried by the finger.
        if (!data.eligibleForClick) liftedByTap_ = false;
        FollowPointer(data.position);
        return;
    }
    if (character < 0 || !Can_Drag) return;
    PickUp(character);
    FollowPointer(data.position);
}

void Scene_Egame::niu_onEndDrag(engine::GameObject* go, engine::PointerEventData&) {
    // A tap-lifted character is not dropped by lifting the finger; it waits for a tap on a door or
    // on a character.
    if (!isDrag || now_drag_ok || liftedByTap_ || IndexIn(niuList, go) != Drag_index) return;
    Drop();
}

void Scene_Egame::door_onPointerEnter(engine::GameObject* go, engine::PointerEventData&) {
    if (!isDrag || now_drag_ok) return;
    const int door = IndexIn(doorList, go);
    // Drop tests the door stored last, so entering a second door on the way replaces the first.
    if (door >= 0) door_Index = door;
}

// A finger that wobbled into a drag and came up within the tap slop lifts
// the character as a tap does; its end of drag then leaves it lifted.
void Scene_Egame::niu_click(engine::GameObject* go, engine::PointerEventData&) {
    const int character = IndexIn(niuList, go);
    if (character < 0 || !Can_Drag || now_drag_ok) return;
    if (isDrag && character == Drag_index && !liftedByTap_) {
        liftedByTap_ = true;
        return;
    }
    if (isDrag && liftedByTap_) {
        // Taken before SendBack, which resets Drag_index to -1. Tapping the lifted character again
        // just puts it down; tapping another one puts the first back and goes on to lift the new
        // one.
        const bool same = character == Drag_index;
        SendBack(false);
        if (same) return;
    }
    // Still set here when a finger carries a different character; that drag goes on undisturbed.
    if (isDrag) return;
    PickUp(character);
    // PickUp gives up without a character or a holder and leaves `isDrag` false; the holder is
    // used below, so this test must stay.
    if (!isDrag) return;
    liftedByTap_ = true;
    engine::Transform* holder = dragobj->transform();
    const engine::Vector3 at = holder->position();
    holder->SetPosition({at.x, at.y + kTapLift, at.z});
}

void Scene_Egame::door_click(engine::GameObject* go, engine::PointerEventData&) {
    const int door = IndexIn(doorList, go);
    // Doors answer clicks only for a tap-lifted character. One carried by the finger is dropped by
    // its end of drag, and reacting here as well could drop it twice.
    if (door < 0 || !isDrag || !liftedByTap_ || now_drag_ok) return;
    door_Index = door;
    Drop();
}

void Scene_Egame::PickUp(int character) {
    engine::GameObject* niu = Character(character);
    if (!niu || !dragobj) return;
    isDrag = true;
    now_drag_ok = false;
    liftedByTap_ = false;
    Drag_index = character;
    engine::Transform* holder = dragobj->transform();
    const engine::Vector3 at = niu->transform()->position();
    // Only x and y are taken from the character; the holder keeps its own depth, here and in
    // FollowPointer.
    holder->SetPosition({at.x, at.y, holder->position().z});
    engine::GameObject* copy = engine::Instantiate(*niu, holder);
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalScale(kLiftedScale);
    // The copy is under the pointer all the time; with its collider on it could take the pointer
    // events meant for the doors.
    if (auto* collider = copy->GetComponent<engine::Collider2D>()) collider->set_enabled(false);
    if (auto* renderer = copy->GetComponent<engine::MeshRenderer>()) {
        renderer->sortingOrder = kLiftedOrder;
        renderer->set_enabled(true);
    }
    Play(copy->GetComponent<engine::SkeletonAnimation>(), "idle2", true);
    // Hidden but not deactivated: the handlers look up the original in niuList, so it has to go on
    // receiving the drag and its end.
    SetDrawn(niu, false);
    dragobj->SetActive(true);
}

void Scene_Egame::FollowPointer(engine::Vector2 screenPoint) {
    engine::Camera* camera = MainCamera();
    if (!camera || !dragobj) return;
    engine::Transform* holder = dragobj->transform();
    const engine::Vector3 at = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    holder->SetPosition({at.x, at.y, holder->position().z});
}

void Scene_Egame::Drop() {
    const int door = door_Index;
    // A drop before any door was entered counts as a wrong one too. The index tests come first
    // because they protect the list accesses after them.
    if (Drag_index < 0 || door < 0 || NiuvalueList[size_t(Drag_index)] != PicvalueList[size_t(door)]) {
        SendBack(true);
        return;
    }
    // Raised before Match, which calls OnDoorOpened directly when the door has no opening
    // animation; the check for the last pair there needs the new count.
    ++OkCounts;
    Match();
}

// Back in its place; with `withError` the child hears that it was the wrong door.
void Scene_Egame::SendBack(bool withError) {
    liftedByTap_ = false;
    // Uses Drag_index, so it must run before the reset below. The original becomes visible again
    // in its place, as only the copy was moved.
    if (engine::GameObject* niu = Character(Drag_index)) {
        SetDrawn(niu, true);
        Play(niuList[size_t(Drag_index)].get(), "idle", true);
    }
    Drag_index = -1;
    isDrag = false;
    SetActive(dragobj.get(), false);
    if (!dragobj || dragobj->transform()->childCount() == 0) {
        engine::Log::Warning("dragobj.transform.GetChild(0).gameObject  ERR");
        return;
    }
    DestroyCopy();
    if (!withError) return;
    GameSound::Play(kWrongDrop);
    GameSound::Play(kWrongBuzz);
    StartSequence(IE_ErrorVoice());
}

// error_plotsoundid doubles as a lock, with -1 for free. After wrong drops at 0 s and 1 s the
// voice starts at 0.5 s and holds the lock until 2.5 s; the second sequence looks at 1.5 s and
// stays silent.
engine::Sequence Scene_Egame::IE_ErrorVoice() {
    co_await engine::Wait(kErrorVoiceDelay);
    if (error_plotsoundid != -1) co_return;
    error_plotsoundid = GameSound::PlayPlot(kErrorVoice);
    co_await engine::Wait(kErrorVoiceLockSeconds);
    error_plotsoundid = -1;
}

void Scene_Egame::Match() {
    // Shuts out dragging, tapping and door changes while the door opens. `isDrag` stays true
    // meanwhile, and OnDoorOpened clears both.
    now_drag_ok = true;
    liftedByTap_ = false;
    const int door = door_Index;
    SetActive(Character(Drag_index), false);
    if (engine::GameObject* picture = doorPicList[size_t(door)].get()) {
        engine::Tween::KillTweensOf(picture);
        // Four legs of 1 s each take the scale from 1.4 to 2.5, back, up and back again, ending at
        // 1.4 after 4 s.
        engine::Tween::DOScale(picture->transform(), kPulseScale, kPulseLegSeconds).SetLoops(kPulseLegs, engine::LoopType::Yoyo);
    }
    GameSound::Play(kDoorOpens);
    StartSequence(IE_NameShape(Shapes()[size_t(PicvalueList[size_t(door)])].voice));
    engine::SkeletonAnimation* skeleton = doorList[size_t(door)].get();
    engine::TrackEntry* opening = skeleton && skeleton->state() ? skeleton->state()->SetAnimation(0, kOpenDoor, false) : nullptr;
    // Without an entry no completion would ever be reported and the carry state would stay locked,
    // so the next step is called directly.
    if (!opening) {
        engine::Log::Warning("Scene_Egame: door {} cannot play '{}'; the character goes in at once", door + 1, kOpenDoor);
        OnDoorOpened(door);
        return;
    }
    // An entry that does not loop completes once.
    opening->Complete += [self = engine::WeakRef<Scene_Egame>(this), door](engine::TrackEntry*) {
        if (self) self->OnDoorOpened(door);
    };
}

engine::Sequence Scene_Egame::IE_NameShape(PlotSoundId voice) {
    co_await engine::Wait(kShapeVoiceDelay);
    GameSound::PlayPlot(voice);
}

// Second half of a match, reached from the opening animation's completion or straight from Match.
// The copy stays visible until now, so the character vanishes as the door begins to close.
void Scene_Egame::OnDoorOpened(int door) {
    Play(doorList[size_t(door)].get(), kCloseDoor, false);
    GameSound::Play(kDoorCloses);
    GameSound::Play(kLatch);
    door_Index = -1;
    isDrag = false;
    now_drag_ok = false;
    SetActive(dragobj.get(), false);
    DestroyCopy();
    if (OkCounts == kPairs) StartSequence(IE_Success());
}

void Scene_Egame::DestroyCopy() {
    if (!dragobj) return;
    engine::Transform* holder = dragobj->transform();
    // Goes from the last child to the first, so a child that leaves the holder does not shift the
    // ones still to come.
    for (int i = holder->childCount() - 1; i >= 0; --i) engine::Destroy(holder->GetChild(i)->gameObject());
}

// Won.

engine::Sequence Scene_Egame::IE_Success() {
    StopIdlePrompt();
    // Longer than the 4 s pulse of the last picture, which is therefore over before the win screen
    // opens.
    co_await engine::Wait(kWinSeconds);
    // Tested after the wait, so that a second sequence finishing later neither records the win nor
    // opens the screen again.
    if (isSuccess) co_return;
    isSuccess = true;
    RecordWin();
    OpenWinScreen("egame", [this](std::vector<std::any>& list) { Success_callback(list); }, {std::any(gamenums)});
}

void Scene_Egame::Success_callback(std::vector<std::any>& list) {
    // A missing or differently typed count gives null and leads on to the story; another play
    // needs a count below kPlaysPerVisit.
    const int* played = list.size() > 2 ? std::any_cast<int>(&list[2]) : nullptr;
    if (played && *played < kPlaysPerVisit) {
        StartSequence(initgame());
        return;
    }
    const Chapter* chapter = Chapter::OfLetter('E');
    GameEntry::set_ChangeSceneId(chapter->story.sceneId);
}

// Small helpers.

int Scene_Egame::IndexIn(const std::vector<engine::WeakRef<engine::SkeletonAnimation>>& list, const engine::GameObject* go) {
    // Empty references are skipped but keep their index, and a null `go` matches nothing, so it
    // gives -1 as an unknown object does.
    for (size_t i = 0; i < list.size(); ++i)
        if (go && list[i] && list[i]->gameObject() == go) return int(i);
    return -1;
}

// Accepts any index, including the -1 that Drag_index holds when nothing is carried, and answers
// null for it or for an empty reference.
engine::GameObject* Scene_Egame::Character(int index) const {
    return index >= 0 && index < int(niuList.size()) && niuList[size_t(index)] ? niuList[size_t(index)]->gameObject() : nullptr;
}

}  // namespace Game
