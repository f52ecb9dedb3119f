/*
 * Lets the child plan a walk as a row of arrows and then plays it back with an animated walker on
 * one of several maps. StartGame collects the scene's objects and loads the walker; once that is
 * done, initgame sets up each puzzle. Drags and clicks write directions into now_design, and
 * Recount and Redraw bring the buttons and slots in line with it. The start button runs check_way
 * to plan the steps and IE_Move to walk them, after which MoveOver starts Success or marks the
 * step to mend. Success_callback begins the next puzzle or leaves the scene.
 */
#include "game/games/Scene_Bgame.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/GameObjectLooks.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Bgame);

namespace {

constexpr SoundId kArrowSound = 1039;
constexpr SoundId kWalkerReady = 1052;
constexpr SoundId kWalkFailed = 1092;
constexpr SoundId kCheer = 1107;
constexpr SoundId kYangCheer = 1083;
constexpr PlotSoundId kInstructions = 1042;
constexpr PlotSoundId kErrorVoice = 1043;

constexpr const char* kSkin = "jd_maozi";
constexpr const char* kWalk = "walk";
constexpr const char* kJump = "B_game_tiao";
constexpr const char* kEffectAnimation = "dong";
constexpr float kIdlePromptSeconds = 15;
constexpr float kErrorVoiceLockSeconds = 2;

constexpr engine::Vector3 kWalkerPlace{0.015f, -0.58f, 0.2f};
constexpr float kWalkerScale = 0.15f;
constexpr float kWalkingYRotation = 180;
constexpr float kSlotScale = 1.3f;
constexpr float kPulseScale = 1;
constexpr float kPulseLegSeconds = 1;
// With legs of 1 second a pulse lasts 100 seconds. An even number lets the yoyo end back at the
// slot's own scale.
constexpr int kPulseLegs = 100;
constexpr engine::Vector2 kHandTop{-7.1f, 1.13f};
constexpr engine::Vector2 kHandBottom{-7.1f, -2.16f};
constexpr float kHandSweepSeconds = 1.5f;
// Three legs take 4.5 seconds for the sweep (3 x 1.5) and 1.8 seconds for the press (3 x 0.6).
constexpr int kHandLegs = 3;
constexpr engine::Vector2 kHandBesideSlot{0.4f, -0.4f};
constexpr float kHandPressScale = 0.8f;
constexpr float kHandPressSeconds = 0.6f;
constexpr float kLineWidth = 0.1f;
// IE_Move uses this both for the move and for the wait beside it, so the two stay equal.
constexpr float kStepSeconds = 1;
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

struct Walker {
    std::string (*asset)();
    const char* puzzled;
    const char* idle;
    float yRotation;
};
// By the walker's number, 1 to 3.
const Walker kWalkers[] = {
    {&AssetUtility::Get_BaoRes, "2stand_yiwen2", "heihei", 180},
    {&AssetUtility::Get_XiongRes, "2stand_yw2", "heihei", 180},
    {&AssetUtility::Get_yangRes, "2stand_yiwen2", "heihei2", 0},
};
constexpr int kYang = 3;

// Starts and goals are local to the walker holder's parent. Steps need not land exactly on a goal:
// on map 0 three steps right lead from 1.8 to 1.8 + 3 x 1.65 = 6.75, while the goal lies at 6.7.
// That is why MoveOver compares a distance with a tolerance.
const engine::Vector2 kStarts[Scene_Bgame::kMapCount] = {{1.8f, -1.78f}, {0.152f, -1.8f}, {0.2f, -0.15f}};
const engine::Vector2 kGoals[Scene_Bgame::kMapCount] = {{6.7f, -1.78f}, {6.67f, 1.6f}, {6.72f, -0.12f}};

void SetLocalXY(engine::GameObject* obj, engine::Vector2 p) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    t->SetLocalPosition({p.x, p.y, t->localPosition().z});
}

void SetColor(engine::GameObject* obj, engine::Color color) {
    if (auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->set_color(color);
}

// Switches only the object's own picture. Its children, such as a slot's marker, stay visible,
// which they would not if the object were deactivated.
void ShowSprite(engine::GameObject* obj, bool on) {
    if (auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->set_enabled(on);
}

void StopTweens(engine::GameObject* obj) {
    if (obj) engine::Tween::KillTweensOf(obj);
}

void AddClick(engine::GameObject* obj, PointerEventDelegate::Handler handler) {
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(obj)) listener->onPointerClick += std::move(handler);
}

// Whole positive number of the text; 0 when it is none.
int NumberOf(std::string_view text) {
    int value = 0;
    // Parsing stops at the first character that does not belong to the number, so the end is
    // checked as well: "12" gives 12, while "3a", "0", "-3" and an empty text give 0. A number too
    // large for int fails through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

// Directions are 1 right, 2 up, 3 left and 4 down, in the same local units as the starts and
// goals. Any other number means no movement.
engine::Vector2 Scene_Bgame::StepOf(int direction) {
    switch (direction) {
        case 1: return {1.65f, 0};
        case 2: return {0, 1.6f};
        case 3: return {-1.65f, 0};
        case 4: return {0, -1.6f};
        default: return {0, 0};
    }
}

engine::Vector2 Scene_Bgame::StartOf(int map) { return map >= 0 && map < kMapCount ? kStarts[map] : engine::Vector2{}; }

engine::Vector2 Scene_Bgame::GoalOf(int map) { return map >= 0 && map < kMapCount ? kGoals[map] : engine::Vector2{}; }

// Reads the direction from the object's name: kArrowPrefix followed by 1 to kDirectionCount.
// Anything else gives 0, which callers take as no arrow. They use direction - 1 as an index into
// towardbut, so the names must agree with the order in the object list.
int Scene_Bgame::DirectionOf(const engine::GameObject& arrow) {
    std::string_view name = arrow.name();
    if (!name.starts_with(kArrowPrefix)) return 0;
    const int direction = NumberOf(name.substr(std::string_view(kArrowPrefix).size()));
    return direction <= kDirectionCount ? direction : 0;
}

// Start-up.

void Scene_Bgame::StartGame() {
    TakeObjects();
    HideAtStart();
    BindInput();
    // Must come before InitCommon, which picks the asset by the walker's number.
    ChooseWalker();
    PinToScreenEdges({kFirstRaised, kFirstRaised + 1}, {kFirstLowered, kFirstLowered + 1});
    InitCommon();
}

void Scene_Bgame::TakeObjects() {
    auto* list = GetComponent<GameObjList>();
    if (!list) {
        engine::Log::Error("Scene_Bgame: the scene '{}' has no object list", name());
        return;
    }
    towardbut.clear();
    for (int i = 0; i < kDirectionCount; ++i) {
        engine::GameObject* arrow = list->Get_GameObj(kFirstArrow + i);
        ObjButton* button = arrow ? arrow->GetComponent<ObjButton>() : nullptr;
        if (!button) engine::Log::Warning("Scene_Bgame: object list entry {} is no arrow button", kFirstArrow + i);
        // A missing button still gets an empty entry, so direction d is found at index d - 1
        // whatever else is absent.
        towardbut.emplace_back(button);
    }
    showlist.clear();
    for (int i = 0; i < kMapCount; ++i) showlist.emplace_back(list->Get_GameObj(kFirstMap + i));
    strip = list->Get_GameObj(kStrip);
    dragSprite = list->Get_GameObj(kDragSprite);
    hand = list->Get_GameObj(kHand);
    footprint = list->Get_GameObj(kFootprint);
    engine::GameObject* start = list->Get_GameObj(kStartBut);
    startBut = start ? start->GetComponent<ObjButton>() : nullptr;
    walkerHolder = list->Get_GameObj(kWalkerHolder);
    lineTemplate = list->Get_GameObj(kLineTemplate);
    lineParent = list->Get_GameObj(kLineParent);
    engine::GameObject* effectObj = list->Get_GameObj(kEffect);
    effect = effectObj ? effectObj->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!startBut || !walkerHolder || !strip)
        engine::Log::Warning("Scene_Bgame: the scene lacks its start button, walker holder or program strip");
    TakeSlots();
}

void Scene_Bgame::TakeSlots() {
    // The list has its full length from the start, with null for a missing slot, so the other
    // slots keep their index.
    design_objlist.assign(kSlotCount, {});
    if (!strip) return;
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots are children of the strip named from "1" on. Design_butclick reads the same number
        // back from the name, so renaming a slot breaks taking its arrow out.
        engine::Transform* slot = strip->transform()->Find(std::to_string(i + 1));
        if (!slot) engine::Log::Warning("Scene_Bgame: the program strip has no slot '{}'", i + 1);
        design_objlist[size_t(i)] = slot ? slot->gameObject() : nullptr;
    }
}

void Scene_Bgame::HideAtStart() {
    for (auto& map : showlist) SetActive(map.get(), false);
    for (engine::GameObject* obj : {dragSprite.get(), hand.get(), footprint.get()}) SetActive(obj, false);
    if (effect) effect->gameObject()->SetActive(false);
    for (int i = 0; i < kSlotCount; ++i) {
        SetActive(Slot(i), false);
        SetActive(Marker(i), false);
    }
}

void Scene_Bgame::BindInput() {
    for (auto& button : towardbut) {
        EventTriggerListener* listener = button ? EventTriggerListener::GetListener(button->obj()) : nullptr;
        if (!listener) continue;
        listener->onDrag += [this](engine::GameObject* go, engine::PointerEventData& d) { but_onDrag(go, d); };
        listener->onEndDrag += [this](engine::GameObject* go, engine::PointerEventData& d) { but_onEndDrag(go, d); };
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { but_click(go, d); };
    }
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(strip.get()))
        listener->onDrop += [this](engine::GameObject* go, engine::PointerEventData& d) { but_onDrop(go, d); };
    for (auto& slot : design_objlist)
        if (slot) AddClick(slot.get(), [this](engine::GameObject* go, engine::PointerEventData& d) { Design_butclick(go, d); });
    if (startBut)
        AddClick(startBut->obj(), [this](engine::GameObject* go, engine::PointerEventData& d) { start__butclick(go, d); });
}

void Scene_Bgame::ChooseWalker() {
    // Gives 1 to 3, as the upper bound is excluded. Only StartGame gets here, so the same walker
    // stays for all puzzles of a visit.
    Sel_roleindex = engine::Random::Range(1, 4);
    const Walker& walker = kWalkers[Sel_roleindex - 1];
    ani_yiwen = walker.puzzled;
    idleani = walker.idle;
    role_roa = walker.yRotation;
}

void Scene_Bgame::InitCommon() {
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Error("Scene_Bgame: there is no asset service to load the walker");
        return;
    }
    const std::string path = kWalkers[Sel_roleindex - 1].asset();
    // Loading may end after the scene is gone, which the weak reference detects. The first puzzle
    // starts from this callback by way of OnWalkerLoaded, not from StartGame.
    auto onLoaded = [self = engine::WeakRef<Scene_Bgame>(this)](const std::string& asset, const framework::Asset& loaded,
                                                                   const std::any&) {
        if (!self) return;
        engine::GameObject* prefab = loaded.prefab();
        if (!prefab || !self->walkerHolder) {
            engine::Log::Warning("Scene_Bgame: '{}' is no prefab, or there is no walker holder to put it in", asset);
            return;
        }
        self->OnWalkerLoaded(*engine::Instantiate(*prefab, self->walkerHolder->transform()));
    };
    auto onFailed = [](const std::string& asset, const std::string& error, const std::any&) {
        engine::Log::Warning("Scene_Bgame: the walker '{}' could not be loaded: {}", asset, error);
    };
    resource->LoadAsset(path, framework::AssetKind::Prefab, {std::move(onLoaded), std::move(onFailed)});
}

void Scene_Bgame::OnWalkerLoaded(engine::GameObject& instance) {
    engine::Transform* t = instance.transform();
    t->SetLocalPosition(kWalkerPlace);
    t->SetLocalScale({kWalkerScale, kWalkerScale, kWalkerScale});
    t->SetLocalEulerAngles({0, role_roa, 0});
    if (auto* renderer = instance.GetComponent<engine::MeshRenderer>()) renderer->sortingOrder = 1;
    role = instance.GetComponent<engine::SkeletonAnimation>();
    if (role) {
        // The skin has to be named before Initialize, which builds the skeleton with it; true asks
        // for a rebuild even if one exists.
        role->initialSkinName = kSkin;
        role->Initialize(true);
    } else {
        engine::Log::Warning("Scene_Bgame: the walker '{}' has no skeleton", instance.name());
    }
    // Stays hidden until initgame scales the walker up after the spoken instructions.
    instance.SetActive(false);
    StartSequence(initgame());
}

// A puzzle.

engine::Sequence Scene_Bgame::initgame() {
    co_await engine::NextFrame();
    // Stays false through the waits below and turns true about 4.5 seconds later (3.5 + 0.5 +
    // 0.5), when the walker stands ready.
    InitOkState = false;
    // Counts the puzzles begun, this one included. Success passes the number on, and
    // Success_callback uses it to end the visit.
    ++gamenums;
    if (startBut) startBut->set_enable(false);
    StartState = false;
    Drag_index = 0;
    // Has to run before ChooseMap, because it hides every map, and the chosen one must be shown
    // afterwards.
    ResetGameData();
    ChooseMap();
    GameSound::PlayPlot(kInstructions);
    co_await engine::Wait(3.5f);
    if (effect) {
        effect->gameObject()->SetActive(true);
        effect->state()->SetAnimation(0, kEffectAnimation, false);
    }
    if (role) {
        role->gameObject()->SetActive(true);
        SetUniformScale(role->gameObject(), 0);
        engine::Tween::DOScale(role->transform(), kWalkerScale, 0.5f);
    }
    co_await engine::Wait(0.5f);
    PlayWalker(idleani, true);
    GameSound::Play(kWalkerReady);
    co_await engine::Wait(0.5f);
    InitOkState = true;
    StartIdlePrompt(kIdlePromptSeconds, [this] { Tips_callback(); });
    Do_check();
}

void Scene_Bgame::ResetGameData() {
    if (role) {
        role->gameObject()->SetActive(false);
        TurnWalker(role_roa);
    }
    PlayWalker(idleani, true);
    DestroyFootprints();
    DestroyPathLines();
    ClearErrorMarker();
    // 0 stands for an empty slot. The list must keep kSlotCount entries, since the loops over the
    // slots index it without a check. With no arrow placed, no direction is at its limit, so the
    // buttons come on again.
    now_design.assign(kSlotCount, 0);
    for (auto& button : towardbut)
        if (button) button->set_enable(true);
    for (auto& map : showlist) SetActive(map.get(), false);
    for (int i = 0; i < kSlotCount; ++i) SetActive(Slot(i), false);
}

void Scene_Bgame::ChooseMap() {
    // Draws again while the result is the map just played, so no map comes twice in a row. The
    // loop needs at least two maps to end.
    int map = engine::Random::Range(0, kMapCount);
    while (map == gametypeindex) map = engine::Random::Range(0, kMapCount);
    gametypeindex = map;
    NowStartPos = StartOf(map);
    NowEndPos = GoalOf(map);
    if (map < int(showlist.size())) SetActive(showlist[size_t(map)].get(), true);
    // Only the holder moves across the map; the walker keeps its offset kWalkerPlace inside it.
    SetLocalXY(walkerHolder.get(), NowStartPos);
}

// The hint.

void Scene_Bgame::Tips_callback() {
    GameSound::PlayPlot(kInstructions);
    Do_check();
}

void Scene_Bgame::Do_check() { ShowHandSweep(engine::LoopType::Restart); }

// The sweep starts at kHandTop because HideHand puts the hand back there. Restart repeats the way
// down from the top, while Yoyo goes down, up and down again.
void Scene_Bgame::ShowHandSweep(engine::LoopType loopType) {
    if (!hand) return;
    HideHand();
    hand->SetActive(true);
    handTween_ = engine::Tween::DOLocalMoveY(hand->transform(), kHandBottom.y, kHandSweepSeconds)
                     .SetLoops(kHandLegs, loopType)
                     .OnComplete([this] { HideHand(); });
}

void Scene_Bgame::ShowHandAt(engine::GameObject& slot) {
    if (!hand) return;
    // Comes before the placing, since HideHand also moves the hand back to its resting place and
    // scale.
    HideHand();
    const engine::Vector3 at = slot.transform()->position();
    hand->transform()->SetPosition({at.x + kHandBesideSlot.x, at.y + kHandBesideSlot.y, hand->transform()->position().z});
    hand->SetActive(true);
    handTween_ = engine::Tween::DOScale(hand->transform(), kHandPressScale, kHandPressSeconds)
                     .SetLoops(kHandLegs, engine::LoopType::Restart)
                     .OnComplete([this] { HideHand(); });
}

void Scene_Bgame::HideHand() {
    if (!hand) return;
    // A tween still running would go on moving or scaling the hand after the reset below.
    handTween_.Kill();
    StopTweens(hand.get());
    hand->SetActive(false);
    SetLocalXY(hand.get(), kHandTop);
    SetUniformScale(hand.get(), 1);
}

void Scene_Bgame::Update() {
    const bool touched = engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0);
    if (touched && hand && hand->activeSelf()) HideHand();
}

// Building the program.

void Scene_Bgame::but_onDrag(engine::GameObject* go, engine::PointerEventData& data) {
    // The first drag event begins the drag and the later ones only move the picture, so the checks
    // below are made once for each drag.
    if (isDrag) {
        FollowPointer(data);
        return;
    }
    if (!go || !CanPlan()) return;
    ClearErrorMarker();
    const int direction = DirectionOf(*go);
    ObjButton* button = direction > 0 ? towardbut[size_t(direction - 1)].get() : nullptr;
    // A disabled button means the direction has reached its limit. Place does not test the limit
    // itself, so its callers rely on this check.
    if (!button || !button->enable()) return;
    GameSound::Play(kArrowSound);
    isDrag = true;
    Drag_index = direction;
    SetSprite(dragSprite.get(), go);
    SetActive(dragSprite.get(), true);
    FollowPointer(data);
}

void Scene_Bgame::FollowPointer(const engine::PointerEventData& data) {
    engine::Camera* camera = GameEntry::init() ? GameEntry::init()->mainCamera() : nullptr;
    if (!camera || !dragSprite) return;
    engine::Transform* t = dragSprite->transform();
    const engine::Vector3 at = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
    t->SetPosition({at.x, at.y, t->position().z});
}

void Scene_Bgame::but_onDrop(engine::GameObject*, engine::PointerEventData&) {
    // The drop has to arrive before but_onEndDrag, which clears isDrag; a drop without a running
    // drag places nothing.
    if (!isDrag) return;
    GameSound::Play(kArrowSound);
    Place(Drag_index);
}

void Scene_Bgame::but_onEndDrag(engine::GameObject*, engine::PointerEventData&) {
    isDrag = false;
    SetActive(dragSprite.get(), false);
}

// A finger that wobbled into a drag and came up within the tap slop taps too.
void Scene_Bgame::but_click(engine::GameObject* go, engine::PointerEventData&) {
    if (!go || !CanPlan()) return;
    const int direction = DirectionOf(*go);
    ObjButton* button = direction > 0 ? towardbut[size_t(direction - 1)].get() : nullptr;
    if (!button || !button->enable()) return;
    ClearErrorMarker();
    GameSound::Play(kArrowSound);
    Place(direction);
}

bool Scene_Bgame::Place(int direction) {
    // Fills the first gap, not the slot under the finger, and the gap may lie between arrows:
    // adding 4 to {1, 0, 2} gives {1, 4, 2}. With every slot taken, the plan stays as it is and
    // the result is false.
    auto free = std::find(now_design.begin(), now_design.end(), 0);
    if (free == now_design.end()) return false;
    *free = direction;
    Recount();
    Redraw();
    return true;
}

void Scene_Bgame::Design_butclick(engine::GameObject* go, engine::PointerEventData&) {
    if (!go || StartState) return;
    // The slot named "3" has index 2. A name that is no number gives -1 and is refused below.
    const int slot = NumberOf(go->name()) - 1;
    if (slot < 0 || slot >= kSlotCount) return;
    GameSound::Play(kArrowSound);
    ClearErrorMarker();
    StopTweens(go);
    SetUniformScale(go, kSlotScale);
    // Leaves a gap, as the later arrows do not move up. check_way reports the gap if an arrow
    // still follows it.
    now_design[size_t(slot)] = 0;
    Recount();
    Redraw();
}

void Scene_Bgame::Recount() {
    for (int d = 1; d <= kDirectionCount; ++d) {
        ObjButton* button = towardbut[size_t(d - 1)].get();
        // Counts the plan afresh, so taking an arrow out also gives its button back.
        if (button) button->set_enable(std::count(now_design.begin(), now_design.end(), d) < kMostPerDirection);
    }
}

void Scene_Bgame::Redraw() {
    bool any = false;
    for (int i = 0; i < kSlotCount; ++i) {
        engine::GameObject* slot = Slot(i);
        if (!slot) continue;
        // Each slot starts hidden, without marker or pulse and at its own scale. This also clears
        // what MarkFilledSlot left on a slot that keeps its arrow.
        SetActive(slot, false);
        SetActive(Marker(i), false);
        StopTweens(slot);
        SetUniformScale(slot, kSlotScale);
        const int direction = now_design[size_t(i)];
        if (direction == 0) continue;
        any = true;
        ObjButton* arrow = towardbut[size_t(direction - 1)].get();
        SetSprite(slot, arrow ? arrow->obj() : nullptr);
        slot->SetActive(true);
    }
    if (startBut) startBut->set_enable(any);
}

void Scene_Bgame::ClearErrorMarker() {
    if (!b_errorobj) return;
    b_errorobj = false;
    if (engine::GameObject* slot = errorobj.get()) {
        StopTweens(slot);
        slot->SetActive(false);
        // MarkEmptySlot switched this picture off and Redraw does not switch it on. Without this
        // line the next arrow placed in the slot would stay invisible.
        ShowSprite(slot, true);
    }
    errorobj = nullptr;
}

// Planning and walking.

engine::Vector3 Scene_Bgame::WorldOf(engine::Vector2 local) const {
    // The local points belong to the holder's parent, so its transform, not the holder's own,
    // turns them into world positions.
    engine::Transform* parent = walkerHolder ? walkerHolder->transform()->parent() : nullptr;
    const engine::Vector3 p{local.x, local.y, 0};
    return parent ? parent->TransformPoint(p) : p;
}

engine::Vector2 Scene_Bgame::WalkerPosition() const {
    if (!walkerHolder) return {};
    const engine::Vector3 p = walkerHolder->transform()->localPosition();
    return {p.x, p.y};
}

bool Scene_Bgame::MoveBlocked(engine::Vector2 from, int direction) const {
    engine::GameObject* map =
        gametypeindex >= 0 && gametypeindex < int(showlist.size()) ? showlist[size_t(gametypeindex)].get() : nullptr;
    if (!map) return false;
    const engine::Vector3 origin = WorldOf(from);
    // Only the direction of the step goes into the ray; its length is kObstacleLookAhead, not the
    // length of the step.
    const engine::Vector2 step = StepOf(direction);
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll({origin.x, origin.y}, step.normalized(), kObstacleLookAhead)) {
        // Only the shown map's obstacles stand in the way, not the buttons and slots.
        if (hit.transform && hit.transform != map->transform() && hit.transform->IsChildOf(map->transform())) return true;
    }
    return false;
}

int Scene_Bgame::ErrorStep() const {
    // -1 means no fault, so it is ruled out first; in the minimum it would win over a real step.
    if (hasbox == -1) return errorindex;
    if (errorindex == -1) return hasbox;
    return std::min(hasbox, errorindex);
}

void Scene_Bgame::check_way() {
    errorindex = -1;
    // Finds the first empty slot that has an arrow after it. {1, 0, 2, 0} gives 1, while {1, 2, 0,
    // 0} gives -1, because empty slots at the end are no fault.
    for (int i = 0; i < kSlotCount && errorindex == -1; ++i) {
        if (now_design[size_t(i)] != 0) continue;
        if (std::any_of(now_design.begin() + i, now_design.end(), [](int d) { return d != 0; })) errorindex = i;
    }
    hasbox = -1;
    DestroyPathLines();
    listv2.clear();
    engine::Vector2 at = NowStartPos;
    for (int i = 0; i < kSlotCount; ++i) {
        const int direction = now_design[size_t(i)];
        if (i == errorindex || direction == 0) break;
        const engine::Vector2 next = at + StepOf(direction);
        // Stored before the test for obstacles, so a blocked step has a target in listv2 but no
        // line. IE_Move stops ahead of it, at hasbox.
        listv2.push_back(next);
        if (MoveBlocked(at, direction)) {
            hasbox = i;
            break;
        }
        DrawLine(at, next);
        at = next;
    }
}

void Scene_Bgame::DrawLine(engine::Vector2 from, engine::Vector2 to) {
    if (!lineTemplate || !lineParent) return;
    engine::GameObject* line = engine::Instantiate(*lineTemplate, lineParent->transform());
    line->SetActive(true);
    if (auto* renderer = line->GetComponent<engine::LineRenderer>()) {
        renderer->startWidth = kLineWidth;
        renderer->endWidth = kLineWidth;
        // Both ends are given as world positions, so the line's parent must not move them again.
        renderer->useWorldSpace = true;
        renderer->SetPositions({WorldOf(from), WorldOf(to)});
    }
    lineList.emplace_back(line);
}

void Scene_Bgame::DestroyPathLines() {
    for (auto& line : lineList)
        if (line) engine::Destroy(line.get());
    lineList.clear();
}

void Scene_Bgame::DestroyFootprints() {
    for (auto& foot : footobj_objlist)
        if (foot) engine::Destroy(foot.get());
    footobj_objlist.clear();
}

void Scene_Bgame::start__butclick(engine::GameObject*, engine::PointerEventData&) {
    if (!startBut || !startBut->enable()) return;
    GameSound::Play(kArrowSound);
    startBut->set_enable(false);
    // Design_butclick ignores clicks while this is set, so no arrow is taken out during the walk.
    // MoveOver clears it.
    StartState = true;
    check_way();
    if (ErrorStep() != -1) engine::Log::Info("错误路线！！{}", ErrorStep());
    // Every plan is reckoned from the map's start, while a failed walk leaves the holder where it
    // stopped.
    SetLocalXY(walkerHolder.get(), NowStartPos);
    DestroyFootprints();
    StartSequence(IE_Move(0));
}

engine::Sequence Scene_Bgame::IE_Move(int step) {
    co_await engine::Wait(0.001f);
    const int errorStep = ErrorStep();
    // An errorStep of -1 matches no step, so the whole plan is walked. For {1, 1, 0, 2} on a free
    // way errorStep is 2: steps 0 and 1 are walked, and MoveOver gets 2 and 1.
    for (; step != errorStep && step < int(listv2.size()); ++step) {
        const int direction = now_design[size_t(step)];
        LeaveFootprint(direction);
        // Line and step share an index, because check_way adds them in the same order. Without a
        // line template the list is empty, hence the check.
        if (step < int(lineList.size())) SetActive(lineList[size_t(step)].get(), false);
        SetColor(Marker(step), kGreen);
        SetActive(Marker(step), true);
        TurnWalker(kWalkingYRotation);
        PlayWalker(kWalk, true);
        const engine::Vector2 to = listv2[size_t(step)];
        if (walkerHolder) {
            engine::Transform* holder = walkerHolder->transform();
            engine::Tween::DOLocalMove(holder, {to.x, to.y, holder->localPosition().z}, kStepSeconds);
        }
        co_await engine::Wait(kStepSeconds);
        // Where the plan says, even when the tween is a frame behind.
        StopTweens(walkerHolder.get());
        SetLocalXY(walkerHolder.get(), to);
        SetActive(Marker(step), false);
    }
    MoveOver(errorStep, step - 1);
}

void Scene_Bgame::LeaveFootprint(int direction) {
    if (!footprint || !walkerHolder) return;
    // Turns about z, indexed by direction: -90 for right, 0 for up, 90 for left and 180 for down.
    // The first entry only fills the place of 0, which is no direction.
    static constexpr float kTurn[] = {0, -90, 0, 90, 180};
    engine::GameObject* foot = engine::Instantiate(*footprint, transform());
    // The holder has not moved yet, so the print marks the place where the step begins.
    foot->transform()->SetPosition(walkerHolder->transform()->position());
    foot->transform()->SetLocalEulerAngles({0, 0, kTurn[direction]});
    foot->SetActive(true);
    footobj_objlist.emplace_back(foot);
}

void Scene_Bgame::MoveOver(int errorStep, int lastStep) {
    if (startBut) startBut->set_enable(true);
    StartState = false;
    const float distance = (WalkerPosition() - NowEndPos).magnitude();
    engine::Log::Info("error_way:{}", errorStep);
    if (errorStep != -1) engine::Log::Info("距离：{}", distance);
    // The place where the walker stands decides, not errorStep: a plan that reaches the goal
    // before its faulty step counts as solved.
    if (distance < kSolvedDistance) {
        StartSequence(Success());
        return;
    }
    GameSound::Play(kWalkFailed);
    // The id stays set for 2 seconds after the error voice starts. A walk that fails within that
    // time gets only the failure sound, without a second voice or new marks.
    if (error_plotsoundid != -1) return;
    error_plotsoundid = GameSound::PlayPlot(kErrorVoice);
    StartSequence(IE_UnlockErrorVoice());
    // Walking turned the walker to 180 degrees. This one rests at 0, while the others already face
    // their resting way.
    if (Sel_roleindex == kYang) TurnWalker(0);
    PlayWalker(ani_yiwen, true);
    if (errorStep == -1) {
        // The plan had no fault but ended short of the goal. After three steps lastStep is 2, so
        // the slot at index 3 is marked as the place for the next arrow; a full strip has no such
        // slot.
        const int next = lastStep + 1;
        if (next < kSlotCount && now_design[size_t(next)] == 0) {
            MarkEmptySlot(next);
            ShowHandSweep(engine::LoopType::Yoyo);
        }
    } else if (now_design[size_t(errorStep)] == 0) {
        MarkEmptySlot(errorStep);
        ShowHandSweep(engine::LoopType::Restart);
    } else {
        MarkFilledSlot(errorStep);
    }
}

engine::Sequence Scene_Bgame::IE_UnlockErrorVoice() {
    co_await engine::Wait(kErrorVoiceLockSeconds);
    error_plotsoundid = -1;
}

void Scene_Bgame::MarkEmptySlot(int index) {
    engine::GameObject* slot = Slot(index);
    if (!slot) return;
    // The marker is a child of the slot and shows only while the slot is active, so the slot comes
    // on and just its own picture goes off.
    slot->SetActive(true);
    ShowSprite(slot, false);
    SetColor(Marker(index), kRed);
    SetActive(Marker(index), true);
    errorobj = slot;
    b_errorobj = true;
    Pulse(*slot);
}

void Scene_Bgame::MarkFilledSlot(int index) {
    engine::GameObject* slot = Slot(index);
    if (!slot) return;
    // errorobj is not set here, because ClearErrorMarker would hide a slot that still holds an
    // arrow. Redraw clears the mark at the next change of the plan.
    SetColor(Marker(index), kRed);
    SetActive(Marker(index), true);
    Pulse(*slot);
    ShowHandAt(*slot);
}

void Scene_Bgame::Pulse(engine::GameObject& slot) {
    StopTweens(&slot);
    // The yoyo swings between the scale it finds and kPulseScale, so a slot caught in the middle
    // of a pulse must first return to 1.3.
    SetUniformScale(&slot, kSlotScale);
    engine::GameObject* pulsing = &slot;
    engine::Tween::DOScale(slot.transform(), kPulseScale, kPulseLegSeconds)
        .SetLoops(kPulseLegs, engine::LoopType::Yoyo)
        .OnComplete([pulsing] { SetUniformScale(pulsing, kSlotScale); });
}

// Solved.

engine::Sequence Scene_Bgame::Success() {
    co_await engine::NextFrame();
    if (startBut) startBut->set_enable(false);
    StopIdlePrompt();
    GameSound::Play(Sel_roleindex == kYang ? kYangCheer : kCheer);
    PlayWalker(kJump, true);
    co_await engine::Wait(1.3f);
    RecordWin();
    // The count must go in as an int, because any_cast in Success_callback gives null for any
    // other type.
    OpenWinScreen("bgame", [this](std::vector<std::any>& list) { Success_callback(list); }, {std::any(gamenums)});
}

void Scene_Bgame::Success_callback(std::vector<std::any>& list) {
    // The count is expected as the third entry. If it is missing or no int, the visit ends as it
    // does after the last puzzle.
    const int* played = list.size() > 2 ? std::any_cast<int>(&list[2]) : nullptr;
    if (played && *played < kPuzzlesPerVisit) {
        StartSequence(initgame());
        return;
    }
    const Chapter* chapter = Chapter::OfScene(GameEntry::NowSceneId());
    GameEntry::set_ChangeSceneId(chapter ? chapter->story.sceneId : SceneIds::kChapterB);
}

// Small helpers.

engine::GameObject* Scene_Bgame::Slot(int index) const {
    return index >= 0 && index < int(design_objlist.size()) ? design_objlist[size_t(index)].get() : nullptr;
}

// The marker is the slot's first child, so the order of the children in the scene matters. A
// missing slot or one without children gives null, which SetColor passes over.
engine::GameObject* Scene_Bgame::Marker(int index) const {
    engine::GameObject* slot = Slot(index);
    return slot && slot->transform()->childCount() > 0 ? slot->transform()->GetChild(0)->gameObject() : nullptr;
}

void Scene_Bgame::PlayWalker(const char* animation, bool loop) {
    if (role) role->state()->SetAnimation(0, animation, loop);
}

void Scene_Bgame::TurnWalker(float yRotation) {
    if (role) role->transform()->SetLocalEulerAngles({0, yRotation, 0});
}

}  // namespace Game
