/*
 * Runs the bean game as a chain of timed sequences. StartGame gathers the scene's objects,
 * requests the characters and starts initgame, which leads through IE_CreatObj (pouring) to
 * IE_Wave (asking for a shake). From then on Update watches the sensor and the pointer, and both
 * end in yaopingzi, which starts IE_Shake; that moves beans on through Advance until IE_CheckOk
 * finds none left and starts IE_Success. The win screen's callback begins another play or returns
 * to the story. creatObjstate, DoActstate and OkState lock out shakes while pouring, during a
 * shake and after the last bean; characters load asynchronously, so their references may still be
 * null.
 */
#include "game/games/Scene_Cgame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/devices/Accelerometer.h"
#include "engine/devices/Vibration.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/debug/DebugWindow.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/GameObjectLooks.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_Cgame);

namespace {

constexpr SoundId kBeansFall = 1054;
constexpr SoundId kBeanDrops = 1161;
constexpr SoundId kAppears = 1090;
constexpr SoundId kWaves = 1063;
constexpr SoundId kShakeSound = 1162;
constexpr SoundId kPush = 1066;
constexpr SoundId kEffectSound = 1149;
constexpr SoundId kBeansGone = 1180;
// Has the same number as kPush but goes to PlayPlot instead of Play, so the two must not be
// merged.
constexpr PlotSoundId kShakeRequest = 1066;

constexpr const char* kSkin = "kkd_yifu";
constexpr float kCharacterScale = 1.3f;
constexpr float kBaoShownScale = 1.4f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kHintSeconds = 3;

// The beans land and scatter inside the container's floor.
constexpr float kScatterReach = 0.5f;
// The floor is measured in the bean parent's local space, the space the beans' positions are set
// in.
constexpr float kFloorLeft = -1.82f, kFloorRight = 1.54f;
constexpr float kFloorBottom = -3.06f, kFloorTop = -1.18f;
constexpr float kScatterSeconds = 0.1f;

// A drag counts as a shake after this many strokes of at least this length
// (bean parent space) inside the container's reach.
constexpr int kDragStrokes = 3;
constexpr float kDragStroke = 0.8f;
constexpr float kDragReachX = 3.5f;
constexpr float kDragBottom = -4.5f, kDragTop = 1.5f;

enum Character { kBao, kYang, kXiong };
// How one character is fetched, placed and idles. The asset is a function, so its path is asked
// for when loading starts.
struct CharacterPlace {
    std::string (*asset)();
    engine::Vector3 at;
    float yRotation;
    const char* idle;
};
// Indexed by Character, so the rows must keep the order kBao, kYang, kXiong.
const CharacterPlace kPlaces[] = {
    {&AssetUtility::Get_BaoRes, {-0.96f, 1.69f, 8.36f}, 180, "c_kkd_idle1"},
    {&AssetUtility::Get_yangRes, {8.69f, -4.68f, 7.94f}, 0, "c_kkd_idle2"},
    {&AssetUtility::Get_XiongRes, {-6.79f, -4.75f, 8.43f}, 0, "c_kkd_idle"},
};

// Switches only the renderer; the object stays active, unlike with SetActive(false). A null target
// or one without a mesh renderer is ignored.
void SetDrawn(engine::SkeletonAnimation* target, bool drawn) {
    auto* renderer = target ? target->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) renderer->set_enabled(drawn);
}

// The scale goes to 0 before the object is activated, so it never shows at full size before the
// tween starts.
void Grow(engine::SkeletonAnimation* target, float to) {
    if (!target) return;
    SetUniformScale(target->gameObject(), 0);
    target->gameObject()->SetActive(true);
    engine::Tween::DOScale(target->transform(), to, kGrowSeconds);
}

bool DebugWindowOpen() {
    framework::DebugWindow* debugger = GameEntry::Debugger();
    return debugger && debugger->activeWindow();
}

}  // namespace

// Replaces whatever runs on track 0. Doing nothing without a target or state lets the sequences
// call this for characters that have not loaded yet.
void Scene_Cgame::Play(engine::SkeletonAnimation* target, const char* animation, bool loop) {
    if (target && target->state()) target->state()->SetAnimation(0, animation, loop);
}

// Start-up.

void Scene_Cgame::StartGame() {
    // TakeObjects has to come first: HideAtStart works on the references it fills. The character
    // loads may finish after initgame has begun, which is why initgame checks each character or
    // passes it to null-tolerant helpers.
    TakeObjects();
    HideAtStart();
    TakeMachine();
    LoadCharacters();
    StartSequence(initgame());
}

void Scene_Cgame::TakeObjects() {
    auto* list = GetComponent<GameObjList>();
    if (!list) {
        engine::Log::Error("Scene_Cgame: the scene '{}' has no object list", name());
        return;
    }
    beanTemplates = list->Get_GameObj(kBeanTemplates);
    beanParent = list->Get_GameObj(kBeanParent);
    testBut = list->Get_GameObj(kTestBut);
    engine::GameObject* effectObj = list->Get_GameObj(kEffect);
    effect = effectObj ? effectObj->GetComponent<engine::SkeletonAnimation>() : nullptr;
    pingzisp = list->Get_GameObj(kContainer);
    if (!beanTemplates || !beanParent) engine::Log::Warning("Scene_Cgame: the scene lacks its bean templates or bean parent");
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(testBut.get()))
        listener->onPointerClick += [this](engine::GameObject* go, engine::PointerEventData& d) { testbut_click(go, d); };
}

void Scene_Cgame::HideAtStart() {
    SetActive(beanTemplates.get(), false);
    if (effect) effect->gameObject()->SetActive(false);
    // The test button shows only if the debug window is open at this moment; opening the window
    // later does not bring it up.
    SetActive(testBut.get(), DebugWindowOpen());
    SetActive(pingzisp.get(), false);
}

void Scene_Cgame::TakeMachine() {
    auto* list = GetComponent<GameObjList>();
    if (!list) return;
    SkeletonList.clear();
    // Entries 6 to 9 are recorded and hidden. An entry without a skeleton gets no record, so later
    // code looks keys up with find or Part instead of assuming they exist.
    for (int key = kFirstMachinePart; key <= kShakeHint; ++key) {
        engine::GameObject* obj = list->Get_GameObj(key);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) {
            engine::Log::Warning("Scene_Cgame: object list entry {} has no skeleton", key);
            continue;
        }
        AniData& record = SkeletonList[key];
        record.id = key;
        record.state = 1;
        record.objname = obj->name();
        record.ani = skeleton;
        obj->SetActive(false);
    }
    // Entries 6 to 8 are shown again at once; the hint, 9, stays hidden until IE_ShowHint.
    for (int key = kFirstMachinePart; key <= kStandingSkeleton; ++key) {
        auto found = SkeletonList.find(key);
        if (found == SkeletonList.end()) continue;
        found->second.obj()->SetActive(true);
        found->second.play_ani(0);
    }
}

void Scene_Cgame::LoadCharacters() {
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Error("Scene_Cgame: there is no asset service to load the friends");
        return;
    }
    for (int which : {kBao, kYang, kXiong}) {
        // The callback holds a weak reference because the scene may be gone when the asset
        // arrives; `which` is copied so each load knows its own character.
        auto onLoaded = [self = engine::WeakRef<Scene_Cgame>(this), which](const std::string& asset,
                                                                          const framework::Asset& loaded, const std::any&) {
            if (!self) return;
            engine::GameObject* prefab = loaded.prefab();
            if (!prefab) {
                engine::Log::Warning("Scene_Cgame: '{}' is no prefab", asset);
                return;
            }
            self->OnCharacterLoaded(*engine::Instantiate(*prefab, self->transform()), which);
        };
        auto onFailed = [](const std::string& asset, const std::string& error, const std::any&) {
            engine::Log::Warning("Scene_Cgame: the friend '{}' could not be loaded: {}", asset, error);
        };
        resource->LoadAsset(kPlaces[which].asset(), framework::AssetKind::Prefab, {std::move(onLoaded), std::move(onFailed)});
    }
}

void Scene_Cgame::OnCharacterLoaded(engine::GameObject& instance, int which) {
    const CharacterPlace& place = kPlaces[which];
    engine::Transform* t = instance.transform();
    t->SetLocalPosition(place.at);
    t->SetLocalEulerAngles({0, place.yRotation, 0});
    SetUniformScale(&instance, kCharacterScale);
    auto* skeleton = instance.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) {
        engine::Log::Warning("Scene_Cgame: the friend '{}' has no skeleton", instance.name());
        return;
    }
    // The skin is named before Initialize and the idle animation is started after it, so that the
    // rebuilt skeleton has both.
    skeleton->initialSkinName = kSkin;
    skeleton->Initialize(true);
    Play(skeleton, place.idle, true);
    switch (which) {
        case kBao:
            bao = skeleton;
            // Grow overrides the common scale set above: this one starts at 0 and ends at 1.4
            // instead of 1.3.
            Grow(skeleton, kBaoShownScale);
            GameSound::Play(kAppears);
            break;
        case kYang:
            yang = skeleton;
            SetDrawn(skeleton, false);
            break;
        default:
            xiong = skeleton;
            instance.SetActive(false);
            break;
    }
}

// A play.

engine::Sequence Scene_Cgame::initgame() {
    // Counts plays from 1; IE_Success hands the number to the win screen.
    ++gamenums;
    SetActive(pingzisp.get(), false);
    if (xiong) xiong->gameObject()->SetActive(false);
    Play(yang.get(), kPlaces[kYang].idle, true);
    SetDrawn(yang.get(), false);
    co_await engine::Wait(2);
    Play(bao.get(), "c_kkd_dao", false);
    co_await engine::Wait(1);
    // A pour still in progress owns obj_list and creatObjCounts, so a second one must not reset
    // them. The flag is set before ResetBeans, which clears the other two locks; otherwise a shake
    // could be taken before the beans are there.
    if (creatObjstate) co_return;
    creatObjstate = true;
    ResetBeans();
    GameSound::Play(kBeansFall);
    StartSequence(IE_CreatObj());
    Play(bao.get(), kPlaces[kBao].idle, true);
}

void Scene_Cgame::ResetBeans() {
    DestroyBeans();
    creatObjCounts = 0;
    DoActstate = false;
    OkState = false;
    Do_nums = 0;
    // Keys 0 to 39 in pouring order, so IE_CreatObj can use its counter as the key. Every record
    // exists before its object does.
    for (int id = 0; id < kBeanCount; ++id) obj_list[id].id = id;
}

// Destroys the pieces too, since they sit in the same map. The empty map also makes Can_wave
// refuse shakes.
void Scene_Cgame::DestroyBeans() {
    for (auto& [key, bean] : obj_list)
        if (bean.obj) engine::Destroy(bean.obj.get());
    obj_list.clear();
}

engine::Sequence Scene_Cgame::IE_CreatObj() {
    engine::GameObject* stage1 = Look(kStageLook[0]);
    // One bean per 0.2 s, so 40 beans take about 8 s. Without a template or parent the records
    // still count and pass through the stages, just without objects. Shakes are locked during this
    // loop, so the map keeps its size.
    while (creatObjCounts < int(obj_list.size())) {
        co_await engine::Wait(createskeletontimes);
        GameSound::Play(kBeanDrops);
        objdata& bean = obj_list[creatObjCounts];
        if (stage1 && beanParent) {
            engine::GameObject* obj = engine::Instantiate(*stage1, beanParent->transform());
            obj->transform()->SetLocalPosition({0, 0, 0});
            obj->SetActive(true);
            bean.obj = obj;
        }
        ++creatObjCounts;
    }
    // Shakes are taken from here on, even while IE_Wave is still waiting to show the request.
    creatObjstate = false;
    StartSequence(IE_Wave());
}

engine::Sequence Scene_Cgame::IE_Wave() {
    // A second after the last bean lands, and a second of its own.
    co_await engine::Wait(1 + 1);
    Play(xiong.get(), "c_kkd_huishou", true);
    GameSound::Play(kAppears);
    Grow(xiong.get(), kCharacterScale);
    GameSound::Play(kWaves);
    GameSound::PlayPlot(kShakeRequest);
    // 0 seconds means no timeout: this first hint stays until yaopingzi hides it, while the idle
    // prompt's hints go after 3 s.
    StartSequence(IE_ShowHint(0));
    co_await engine::Wait(2);
    Play(xiong.get(), kPlaces[kXiong].idle, true);
    StartIdlePrompt(kIdlePromptSeconds, [this] { Tips_callback(); });
}

void Scene_Cgame::Tips_callback() {
    GameSound::PlayPlot(kShakeRequest);
    StartSequence(IE_ShowHint(kHintSeconds));
}

// The hint stays until the next shake, or `seconds` when that is above 0.
engine::Sequence Scene_Cgame::IE_ShowHint(float seconds) {
    engine::GameObject* hint = Part(kShakeHint);
    if (!hint) co_return;
    // Part returned an object, so the record exists and the index operator adds no empty one.
    AniData& record = SkeletonList[kShakeHint];
    hint->SetActive(true);
    record.play_ani("chuxian", false);
    // Queued behind the opening animation, so the hint appears once and then loops its idle.
    if (record.ani && record.ani->state()) record.ani->state()->AddAnimation(0, "idle", true, 0);
    if (seconds <= 0) co_return;
    co_await engine::Wait(seconds);
    SetActive(Part(kShakeHint), false);
}

// Shaking.

bool Scene_Cgame::Can_wave() const { return !obj_list.empty() && !DoActstate && !creatObjstate && !OkState; }

void Scene_Cgame::Update() {
    ReadAccelerometer();
    WatchDrag();
}

// Compares the y reading with the previous frame's and takes only a rise: from -1 to 0.25 is 1.25,
// above the limit of 1, while the way back gives -1.25 and does nothing. Readings are followed
// even while shakes are locked, so a change made during the lock is not counted when it ends.
void Scene_Cgame::ReadAccelerometer() {
    const float y = engine::Input::acceleration().y;
    if (!Can_wave()) {
        old_y = new_y = y;
        return;
    }
    currentDistance = y - old_y;
    old_y = new_y = y;
    if (currentDistance > distance) yaopingzi();
}

// Counts side-to-side strokes in bean parent space. Say a drag starts at 0, runs to 1.0, back to
// 0.1 and right again: the turns at 1.0 and 0.1 complete strokes of 1.0 and 0.9, and at 0.95 the
// running stroke of 0.85 is the third, so the shake fires without a further turn. A locked shake
// or a lifted finger drops the drag.
void Scene_Cgame::WatchDrag() {
    const bool down = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
    engine::Camera* camera = GameEntry::init() ? GameEntry::init()->mainCamera() : nullptr;
    if (!down || !camera || !beanParent || !Can_wave()) {
        dragging_ = false;
        return;
    }
    const engine::Vector3 screen = engine::Input::touchCount() > 0
                                       ? engine::Vector3{engine::Input::GetTouch(0).position.x, engine::Input::GetTouch(0).position.y, 0}
                                       : engine::Input::mousePosition();
    const engine::Vector3 local = beanParent->transform()->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
    const bool inside = std::abs(local.x) < kDragReachX && local.y > kDragBottom && local.y < kDragTop;
    // A drag begins on the first frame the pointer is inside the reach, even if it was pressed
    // outside; after that, leaving the reach does not end it.
    if (!dragging_) {
        dragging_ = inside;
        dragTurnX_ = dragLastX_ = local.x;
        dragWay_ = 0;
        dragStrokes_ = 0;
        return;
    }
    // A frame without sideways movement keeps the current direction, so a pause is not taken for a
    // turn.
    const int way = local.x > dragLastX_ ? 1 : local.x < dragLastX_ ? -1 : dragWay_;
    if (way != dragWay_) {
        // The first movement changes the direction from 0 but has length 0, so it adds no stroke.
        // Strokes that are too short add nothing and leave the count as it is.
        if (std::abs(dragLastX_ - dragTurnX_) >= kDragStroke) ++dragStrokes_;
        dragTurnX_ = dragLastX_;
        dragWay_ = way;
    }
    dragLastX_ = local.x;
    if (dragStrokes_ + (std::abs(dragLastX_ - dragTurnX_) >= kDragStroke ? 1 : 0) < kDragStrokes) return;
    dragStrokes_ = 0;
    dragTurnX_ = dragLastX_;
    yaopingzi();
}

void Scene_Cgame::testbut_click(engine::GameObject*, engine::PointerEventData&) { yaopingzi(); }

// The common gate for sensor, drag and test button. DoActstate is set before the sequence starts,
// so a second source in the same frame is refused.
void Scene_Cgame::yaopingzi() {
    if (!Can_wave()) return;
    if (Donothing_Tips* tips = GameEntry::Donothing_tips()) tips->Do_thin();
    SetActive(Part(kShakeHint), false);
    GameSound::Play(kShakeSound);
    DoActstate = true;
    Zhendong();
    StartSequence(IE_Shake());
}

void Scene_Cgame::Zhendong() {
    if (engine::Vibration* vibration = engine::Vibration::current()) vibration->Vibrate();
}

// Holds DoActstate for about a second. The stages move half a second after the scatter, whose
// tween takes 0.1 s, so new pieces are placed where the bean came to rest. Do_nums goes up first
// because MoveStagesOn expects the number of the current shake.
engine::Sequence Scene_Cgame::IE_Shake() {
    co_await engine::Wait(0.0001f);
    for (int key : {int(kFirstMachinePart), kFirstMachinePart + 1}) {
        auto found = SkeletonList.find(key);
        if (found != SkeletonList.end()) found->second.play_ani("open", false);
    }
    co_await engine::Wait(0.01f);
    ScatterBeans();
    co_await engine::Wait(0.5f);
    ++Do_nums;
    MoveStagesOn();
    co_await engine::Wait(0.5f);
    DoActstate = false;
}

void Scene_Cgame::ScatterBeans() {
    for (auto& [key, bean] : obj_list) {
        if (!bean.obj) continue;
        const float x = bean.obj->transform()->localPosition().x;
        // Sideways a bean moves at most 0.5 and is kept on the floor: from x = 1.4 the range is
        // 0.9 to 1.54. The height is drawn from the whole floor, whatever it was before.
        const float toX = engine::Random::Range(std::max(x - kScatterReach, kFloorLeft), std::min(x + kScatterReach, kFloorRight));
        const float toY = engine::Random::Range(kFloorBottom, kFloorTop);
        engine::Tween::DOLocalMove(bean.obj->transform(), {toX, toY, 0}, kScatterSeconds);
    }
}

int Scene_Cgame::TakenOf(int count, bool forced) {
    // With one bean the random draw could only give 0, so a lone bean is always taken. Otherwise,
    // of 40 beans 0 to 39 move, and an empty stage gives 0 even when forced.
    if (forced || count == 1) return count;
    return count > 1 ? engine::Random::Range(0, count) : 0;
}

// Keys of all stages are collected before any bean advances, so no bean moves two stages in one
// shake and the pieces Advance adds do not disturb the search. Shake 3 empties stage 1, shake 4
// stage 2 and shake 5 stage 3, so after the fifth shake no bean is below stage 4.
void Scene_Cgame::MoveStagesOn() {
    std::vector<int> taken;
    for (int stage = 1; stage < kLastStage; ++stage) {
        std::vector<int> atStage;
        for (const auto& [key, bean] : obj_list)
            if (bean.state == stage) atStage.push_back(key);
        const bool forced = Do_nums == kFirstForcingShake + stage - 1;
        const int k = TakenOf(int(atStage.size()), forced);
        // Map order puts the lowest keys first, so the beans poured earliest are taken before
        // later ones.
        taken.insert(taken.end(), atStage.begin(), atStage.begin() + k);
    }
    for (int key : taken) Advance(key);
}

void Scene_Cgame::Advance(int key) {
    auto found = obj_list.find(key);
    // Unknown keys, finished beans and pieces (stages 5 and 6) are left alone, which also keeps
    // the look index within kStageLook.
    if (found == obj_list.end() || found->second.state < 1 || found->second.state >= kLastStage) return;
    objdata& bean = found->second;
    bean.oldstate = bean.state;
    ++bean.state;
    SetSprite(bean.obj.get(), Look(kStageLook[bean.state - 1]));
    if (bean.state == kLastStage) {
        engine::Vector3 at{};
        if (bean.obj)
            at = bean.obj->transform()->localPosition();
        else
            engine::Log::Info("Scene_Cgame: bean {} has no object; its pieces go to the middle", bean.id);
        for (int i = 0; i < 2; ++i) {
            // Pieces take the keys after the highest one: the first bean to finish gets 40 and 41,
            // the next 42 and 43.
            const int next = obj_list.rbegin()->first + 1;
            objdata piece;
            piece.id = next;
            piece.state = kLastStage + 1 + i;
            if (engine::GameObject* look = Look(kPieceLook[i]); look && beanParent) {
                engine::GameObject* obj = engine::Instantiate(*look, beanParent->transform());
                obj->transform()->SetLocalPosition(at);
                obj->SetActive(true);
                piece.obj = obj;
            }
            obj_list[next] = piece;
        }
    }
    // Each advanced bean starts its own check, so several may run after one shake.
    StartSequence(IE_CheckOk());
}

int Scene_Cgame::BeansToGo() const {
    return int(std::count_if(obj_list.begin(), obj_list.end(),
                             [](const auto& entry) { return entry.second.state >= 1 && entry.second.state < kLastStage; }));
}

engine::Sequence Scene_Cgame::IE_CheckOk() {
    // The wait lets MoveStagesOn finish its loop before the beans are counted. The first check
    // that finds none left sets OkState, and the others stop there, so success runs once. This
    // happens before IE_Shake releases DoActstate, leaving no gap for another shake.
    co_await engine::Wait(0.001f);
    if (BeansToGo() > 0 || OkState) co_return;
    OkState = true;
    StartSequence(IE_Success());
}

engine::Sequence Scene_Cgame::IE_Success() {
    SetDrawn(yang.get(), true);
    Play(yang.get(), "c_kkd_tuiboligang", false);
    GameSound::Play(kPush);
    co_await engine::Wait(1 + 0.5f + 1.5f);
    GameSound::Play(kEffectSound);
    if (effect) {
        effect->gameObject()->SetActive(true);
        Play(effect.get(), "chudouzi", false);
    }
    Play(yang.get(), "c_kkd_idle", false);
    co_await engine::Wait(0.5f);
    if (auto* sprite = pingzisp ? pingzisp->GetComponent<engine::SpriteRenderer>() : nullptr) {
        engine::Color c = sprite->color();
        // Made transparent before it is activated, so the container fades in from nothing while
        // the beans are removed.
        c.a = 0;
        sprite->set_color(c);
        pingzisp->SetActive(true);
        engine::Tween::DOFade(sprite, 1, 0.5f);
    }
    GameSound::Play(kBeansGone);
    DestroyBeans();
    co_await engine::Wait(2);
    if (effect) effect->gameObject()->SetActive(false);
    GameSound::Play(kEffectSound);
    RecordWin();
    StopIdlePrompt();
    OpenWinScreen("cgame", [this](std::vector<std::any>& list) { Success_callback(list); }, {gamenums});
}

void Scene_Cgame::Success_callback(std::vector<std::any>& list) {
    // The pointer form of any_cast gives null for another type. A list that is too short or holds
    // no int there therefore starts another play, as does a count of 1; from 2 on the story scene
    // follows.
    const int* plays = list.size() > 2 ? std::any_cast<int>(&list[2]) : nullptr;
    if (plays && *plays >= kPlaysPerVisit) {
        GameEntry::set_ChangeSceneId(kStorySceneId);
        return;
    }
    StartSequence(initgame());
}

// A missing child gives a warning and null, so the templates need at least nine children for the
// stage 4 look at index 8.
engine::GameObject* Scene_Cgame::Look(int child) const {
    if (!beanTemplates || child >= beanTemplates->transform()->childCount()) {
        engine::Log::Warning("Scene_Cgame: the bean templates have no child {}", child);
        return nullptr;
    }
    return beanTemplates->transform()->GetChild(child)->gameObject();
}

engine::GameObject* Scene_Cgame::Part(int key) const {
    auto found = SkeletonList.find(key);
    return found != SkeletonList.end() ? found->second.obj() : nullptr;
}

}  // namespace Game
