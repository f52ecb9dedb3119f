/*
 * Carries a story scene from loading its cast to the hints that follow its closing. LoadCast
 * requests the mask, the backdrop, the flash sprite and four characters; each character that
 * arrives or fails is counted, and the count that reaches kCharacterLoads triggers the scene's
 * callback. OpenByStoryState picks the opening by the story state. The coroutines, the camera and
 * the placing methods are the steps of a plot, and IE_Plot_end closes it by putting the narrator
 * on stage and starting the hint timer. Check_Update drives that timer through the shared Do_
 * fields.
 */
#include "game/story/StoryComm.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Tween.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SettingCon.h"
#include "game/story/AniAlpha.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameCamera.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"

namespace Game {
namespace {

constexpr const char* kMaskAsset = "masksprite_new";
constexpr const char* kAlphaAsset = "alphasprite";
constexpr const char* kBackdropAsset = "alpha_white";
constexpr const char* kNarratorIdle = "idle2";
constexpr const char* kNarratorTap = "idle3";
constexpr const char* kEffectAnimation = "animation";
constexpr int kIrisSound = 1147;
constexpr int kNarratorPopSound = 1088;
constexpr int kNarratorWinkSound = 1013;
// The narrator's visit in a camera tour: her entrance, then her wink, then the flash she leaves in.
constexpr float kNarratorVisitSeconds = 3;
constexpr float kNarratorWinkSeconds = 0.9f;
constexpr float kNarratorFlashSeconds = 1;
// A tap picks one of these at random; the draw takes its limit from the array's size, so a longer
// list needs no change there.
constexpr std::array<const char*, 3> kEffectSkins{"xin", "xing", "xing2"};

// A character's skin, applied now and kept for every later re-initialisation.
void SetSkin(engine::SkeletonInstance& skeleton, const std::string& skin) {
    skeleton.initialSkinName = skin;
    if (engine::Skeleton* posed = skeleton.skeleton()) posed->SetSkin(skin);
    skeleton.Initialize(true);
}

void SetSortingOrder(engine::GameObject& obj, int order) {
    if (auto* renderer = obj.GetComponent<engine::MeshRenderer>()) renderer->sortingOrder = order;
}

void ResetLocalTransform(engine::GameObject& obj, engine::Vector3 position) {
    obj.transform()->SetLocalPosition(position);
    obj.transform()->SetLocalEulerAngles({0, 0, 0});
    obj.transform()->SetLocalScale(engine::Vector3::one());
}

// The skin of a load list's first entry; empty (logged) when it holds none.
std::string SkinOf(const std::vector<std::any>& arr, const char* caller) {
    if (!arr.empty()) {
        if (const auto* skin = std::any_cast<std::string>(&arr[0])) return *skin;
        if (const auto* skin = std::any_cast<const char*>(&arr[0])) return *skin;
    }
    engine::Log::Error("{}: the first entry of the list is not a skin name", caller);
    return {};
}

}  // namespace

const Chapter* StoryComm::CurrentChapter() {
    return Chapter::OfStory(GameEntry::NowSceneId());
}

// Hands the new instance to placed, or calls missing when the load fails or the asset is no
// prefab. Both load handlers hold only a weak reference to the story and call neither callback
// once it is gone, which is why the callbacks passed in may capture plain this.
void StoryComm::LoadPrefab(const std::string& path, std::function<void(engine::GameObject&)> placed,
                           std::function<void()> missing) {
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Error("StoryComm: there is no asset service to load '{}'", path);
        return;
    }
    // missing is copied, not moved, because the failure handler below needs it as well.
    auto onLoaded = [self = engine::WeakRef<StoryComm>(this), placed = std::move(placed), missing](
                        const std::string& name, const framework::Asset& asset, const std::any&) {
        if (!self) return;
        engine::GameObject* prefab = asset.prefab();
        if (!prefab) {
            engine::Log::Warning("StoryComm: '{}' is no prefab", name);
            if (missing) missing();
            return;
        }
        placed(*engine::Instantiate(*prefab, self->transform()));
    };
    auto onFailed = [self = engine::WeakRef<StoryComm>(this), missing](const std::string& name,
                                                                      const std::string& error, const std::any&) {
        engine::Log::Warning("StoryComm: '{}' could not be loaded: {}", name, error);
        if (self && missing) missing();
    };
    resource->LoadAsset(path, framework::AssetKind::Prefab, {std::move(onLoaded), std::move(onFailed)});
}

void StoryComm::LoadCast(const CastSkins& skins, const LoadCommonCallback& callBack) {
    // These three are not counted by LoadCommonOK, so the scene's callback may come before they
    // are there; code that uses them tests for null.
    LoadMask();
    Load_Bg_alpha_waite();
    Load_alpha();
    const std::pair<int, const std::string*> friends[] = {{kBao, &skins.bao}, {kYang, &skins.yang}, {kXiong, &skins.xiong}};
    std::vector<std::any> arr;
    for (const auto& [role, skin] : friends) {
        arr.clear();
        arr.emplace_back(*skin);
        arr.emplace_back(role);
        Load_Role(arr, callBack);
    }
    arr.clear();
    arr.emplace_back(skins.narrator);
    Load_xueqiao(arr, callBack);
}

void StoryComm::Load_Role(std::vector<std::any>& arr, LoadCommonCallback callBack) {
    const std::string skin = SkinOf(arr, "Load_Role");
    // The id must be stored as a plain int; any other type gives null here and counts as no id.
    const int* id = arr.size() > 1 ? std::any_cast<int>(&arr[1]) : nullptr;
    if (!id) {
        engine::Log::Error("Load_Role: the second entry of the list is not a character id");
        return;
    }
    std::string path;
    switch (*id) {
        case kBao: path = AssetUtility::Get_BaoRes(); break;
        case kYang: path = AssetUtility::Get_yangRes(); break;
        case kXiong: path = AssetUtility::Get_XiongRes(); break;
        default: engine::Log::Error("Load_Role: there is no character with id {}", *id); return;
    }
    // Each callback gets its own copy of the list, since the load may finish after LoadCast has
    // refilled arr for the next character. mutable is needed because LoadCommonOK takes the list
    // by non-const reference.
    LoadPrefab(
        path,
        [this, skin, role = *id, list = arr, callBack](engine::GameObject& instance) mutable {
            OnRoleLoaded(instance, skin, role);
            LoadCommonOK(callBack, list);
        },
        [this, path, list = arr, callBack]() mutable { CountAbsent(path, callBack, list); });
}

void StoryComm::OnRoleLoaded(engine::GameObject& instance, const std::string& skin, int id) {
    if (auto* skeleton = instance.GetComponent<engine::SkeletonAnimation>()) SetSkin(*skeleton, skin);
    instance.SetActive(false);
    SetSortingOrder(instance, 0);
    instance.GetOrAddComponent<AniAlpha>();
    engine::SkeletonAnimation* skeleton = instance.GetComponent<engine::SkeletonAnimation>();
    if (id == kBao) bao = skeleton;
    if (id == kYang) yang = skeleton;
    if (id == kXiong) xiong = skeleton;
    // Needs the field set above: ReSet_Rol finds the character through bao, yang or xiong and puts
    // it, still hidden, at its home place.
    ReSet_Rol(false, id);
}

void StoryComm::Load_xueqiao(std::vector<std::any>& arr, LoadCommonCallback callBack) {
    const std::string skin = SkinOf(arr, "Load_xueqiao");
    const std::string path = AssetUtility::Get_xueqiaoRes();
    LoadPrefab(
        path,
        [this, skin, list = arr, callBack](engine::GameObject& instance) mutable {
            OnNarratorLoaded(instance, skin);
            LoadCommonOK(callBack, list);
        },
        [this, path, list = arr, callBack]() mutable { CountAbsent(path, callBack, list); });
}

void StoryComm::OnNarratorLoaded(engine::GameObject& instance, const std::string& skin) {
    const Chapter* chapter = CurrentChapter();
    engine::Transform* t = instance.transform();
    t->SetLocalPosition(chapter ? chapter->narratorPosition : kOtherNarratorPosition);
    t->SetLocalScale({kNarratorScale, kNarratorScale, kNarratorScale});
    t->SetLocalEulerAngles({0, 0, 0});
    xueqiao = instance.GetComponent<engine::SkeletonAnimation>();
    if (xueqiao) SetSkin(*xueqiao, skin);
    instance.SetActive(false);
    SetSortingOrder(instance, 0);
    // The children are taken by position: 0 and 1 are the two pictures, 2 is the tap effect. With
    // fewer than three, none of these fields is set here.
    if (t->childCount() < 3) {
        engine::Log::Warning("Load_xueqiao: the narrator has {} children, not her two pictures and her tap effect",
                             t->childCount());
        return;
    }
    xueqiaosp1 = t->GetChild(0)->gameObject();
    xueqiaosp2 = t->GetChild(1)->gameObject();
    xueani = t->GetChild(2)->gameObject()->GetComponent<engine::SkeletonAnimation>();
    for (int i = 0; i < 3; ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

// A character that can not be had is counted as loaded and stays absent, so
// the chapter still begins; every step that places her skips a missing one.
void StoryComm::CountAbsent(const std::string& path, const LoadCommonCallback& callBack, std::vector<std::any>& arr) {
    engine::Log::Error("StoryComm: the character '{}' is missing; the chapter plays without it", path);
    LoadCommonOK(callBack, arr);
}

// Loads may end in any order, so the callback comes from whichever character is counted last and
// receives that character's list. before is the count without this one, so the test holds on one
// call and a later count does not fire it again.
void StoryComm::LoadCommonOK(const LoadCommonCallback& callBack, std::vector<std::any>& arr) {
    const int before = loadCounts++;
    if (before == kCharacterLoads - 1 && callBack) callBack(arr);
}

void StoryComm::LoadMask() {
    LoadPrefab(AssetUtility::EntityprefabRes(kMaskAsset), [this](engine::GameObject& g) { OnMaskLoaded(g); });
}

void StoryComm::Load_alpha() {
    LoadPrefab(AssetUtility::EntityprefabRes(kAlphaAsset), [this](engine::GameObject& g) { OnAlphaLoaded(g); });
}

void StoryComm::Load_Bg_alpha_waite() {
    LoadPrefab(AssetUtility::EntityprefabRes(kBackdropAsset), [this](engine::GameObject& g) { OnBackdropLoaded(g); });
}

void StoryComm::OnMaskLoaded(engine::GameObject& instance) {
    ResetLocalTransform(instance, {0, 0, 0});
    Mask = instance.GetComponent<MaskComponent>();
    if (!Mask) engine::Log::Warning("LoadMask: '{}' has no mask component", kMaskAsset);
    Rest_mask();
}

void StoryComm::OnAlphaLoaded(engine::GameObject& instance) {
    ResetLocalTransform(instance, {0, 0, 0});
    instance.set_name(kAlphaAsset);
    alphasprite = &instance;
    instance.SetActive(false);
}

void StoryComm::OnBackdropLoaded(engine::GameObject& instance) {
    ResetLocalTransform(instance, {0, 0, kWhiteBackdropZ});
    instance.set_name(kBackdropAsset);
    Bg_alpha_waite = &instance;
    // Comes after Bg_alpha_waite is set, or alpha_white_state would only warn and leave sprite and
    // collider as the prefab has them.
    alpha_white_state(false, false);
}

void StoryComm::CloseLoadUI() {
    // The z move to 0 also serves as the delay: the curtain closes when it completes. The callback
    // captures nothing, so it does not depend on this object.
    engine::Tween::DOLocalMoveZ(transform(), 0, kCloseLoadUISeconds).OnComplete([] {
        if (UIController* ui = UIController::init())
            ui->closeui("Loadui", std::string("Loaduidata"));
        else
            engine::Log::Warning("CloseLoadUI: there is no UI controller to close the curtain");
    });
}

// Plays the fresh opening for ReStart and the finished one for the other three known states.
// GameBack starts afterGame and stores ShowAll; ShowAll shows the chapter buttons and stores
// ReStart, so the stored states run GameBack, ShowAll, ReStart. GameBack_Er starts intoGameAgain
// and stores nothing. The curtain is closed in every case, an unknown state included, so the
// player is not left behind it.
void StoryComm::OpenByStoryState(const StoryOpenings& openings) {
    SettingCon* settings = SettingCon::init();
    StoryuiCon* hud = StoryuiCon::init.get();
    if (settings && settings->isNewPlayer() == 1) {
        if (hud)
            hud->showlastandnextbut(true, false);
        else
            engine::Log::Warning("{}: there is no story HUD to show the chapter buttons", name());
    }
    switch (_storystate) {
        case Constant::StoryState::ReStart:
            openings.fresh();
            Check_DrawStart(false);
            break;
        case Constant::StoryState::GameBack:
            openings.finished();
            StartSequence(openings.afterGame());
            if (settings) settings->SetStoryState(Constant::StoryState::ShowAll);
            break;
        case Constant::StoryState::ShowAll:
            openings.finished();
            if (hud) hud->showlastandnextbut(true, false);
            if (settings) settings->SetStoryState(Constant::StoryState::ReStart);
            break;
        case Constant::StoryState::GameBack_Er:
            openings.finished();
            StartSequence(openings.intoGameAgain());
            break;
        default: engine::Log::Warning("{}: story state {} means nothing here", name(), _storystate); break;
    }
    CloseLoadUI();
}

// Sprite and collider switch separately, so the backdrop can show without its collider or keep the
// collider while unseen. The object itself stays active.
void StoryComm::alpha_white_state(bool showstate, bool colliderstate) {
    if (!Bg_alpha_waite) {
        engine::Log::Warning("Bg_alpha_waite  is  NULL");
        return;
    }
    if (auto* sprite = Bg_alpha_waite->GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(showstate);
    if (auto* collider = Bg_alpha_waite->GetComponent<engine::BoxCollider2D>()) collider->set_enabled(colliderstate);
}

void StoryComm::Do_alpha(float times) {
    if (!alphasprite) return;
    auto* sprite = alphasprite->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Log::Warning("Do_alpha: '{}' has no sprite", alphasprite->name());
        return;
    }
    engine::Color c = sprite->color();
    // Alpha goes to 0 before the object is activated; otherwise the flash could show for a moment
    // at the alpha it last had.
    c.a = 0;
    sprite->set_color(c);
    alphasprite->SetActive(true);
    engine::Tween::DOFade(sprite, 1, kFlashInSeconds).OnComplete([sprite, times, flash = alphasprite] {
        engine::Tween::DOFade(sprite, 0, times).OnComplete([flash] {
            if (flash) flash->SetActive(false);
        });
    });
}

// Each leg waits as long as its own move, so the next starts on arrival: legs of 2 s and 3 s take
// 5 s. The span does not own the legs, and the coroutine reads it between waits, so the array has
// to live until the tour ends.
engine::Sequence StoryComm::IE_CameraTour(std::span<const CameraLeg> legs) {
    for (const CameraLeg& leg : legs) {
        SetCamera(leg.pos, leg.size, 0, leg.seconds);
        co_await engine::Wait(leg.seconds);
    }
}

// The narrator is on stage for 3 + 0.9 s after wait; her fade and the flash start together, and
// the sequence ends without waiting for them.
engine::Sequence StoryComm::IE_NarratorVisit(float wait) {
    co_await engine::Wait(wait);
    GameSound::Play(kNarratorPopSound);
    ShowPlotAnimation(xueqiao.get(), "ruchang");
    co_await engine::Wait(kNarratorVisitSeconds);
    GameSound::Play(kNarratorWinkSound);
    co_await engine::Wait(kNarratorWinkSeconds);
    FadeOut(xueqiao.get());
    Do_alpha(kNarratorFlashSeconds);
}

engine::Sequence StoryComm::IE_Plot_BlockMask(float wait) {
    co_await engine::Wait(wait);
    GameSound::Play(kIrisSound);
    if (Mask) {
        Mask->gameObject()->SetActive(true);
        Mask->Setval(0.325f, 0.52f, 2);
    }
    // Matches the length of the mask's tween and is kept without a mask too, so the change of
    // scene comes at the same moment either way.
    co_await engine::Wait(2);
    HideFriends();
    StartSequence(IE_Plot_GotoGame());
}

engine::Sequence StoryComm::IE_Plot_GotoGame() {
    co_await engine::Wait(0);
    HideFriends();
    // The scene to play next has the id after its story scene: from 4 the change goes to 5.
    GameEntry::set_ChangeSceneId(GameEntry::NowSceneId() + 1);
}

void StoryComm::Rest_mask() {
    if (!Mask) return;
    Mask->Setval(0, 0, 0, [] {});
    Mask->gameObject()->SetActive(false);
}

// The third parameter is ignored. With no time the camera jumps; otherwise position and size are
// tweened side by side.
void StoryComm::SetCamera(engine::Vector2 pos, float size, float, float times) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Warning("SetCamera: there is no main camera");
        return;
    }
    // The design size is compared exactly and stands for the full view, so callers pass
    // kDesignCameraSize itself. On a 4:3 screen it gives 7.5, while a close-up of 3 gives 4.
    size = size == kDesignCameraSize ? GameCamera::FittedSize() : GameCamera::CloseUpSize(size, engine::Screen::aspect());
    // A new move replaces one still running, so the camera ends where it was last sent.
    engine::Tween::KillTweensOf(camera->transform());
    // The size tween belongs to the camera and not to its transform, so it is ended separately.
    engine::Tween::KillTweensOf(camera);
    const engine::Vector3 target{pos.x, pos.y, 0};
    if (times <= 0) {
        camera->transform()->SetLocalPosition(target);
        camera->orthographicSize = size;
        return;
    }
    engine::Tween::DOLocalMove(camera->transform(), target, times);
    engine::Tween::DOOrthoSize(camera, size, times);
}

// Pausing sets the time scale to 0; resuming sets it to 1, not to whatever speed an animation had
// before.
void StoryComm::paseAllSkeleton(bool state, AniDataMap& list) {
    for (auto& [key, data] : list)
        if (data.ani) data.ani->timeScale = state ? 0.0f : 1.0f;
}

void StoryComm::ReSet_Rol(bool showstate, int index) {
    if (index == kAllRoles || index == kBao) ReSet_bao(showstate);
    if (index == kAllRoles || index == kYang) ReSet_yang(showstate);
    if (index == kAllRoles || index == kXiong) ReSet_xiong(showstate);
}

void StoryComm::ReSet_bao(bool showstate) { ResetCharacter(bao.get(), {-2.17f, -2.01f, 5}, 0.3f, showstate); }
void StoryComm::ReSet_yang(bool showstate) { ResetCharacter(yang.get(), {-0.14f, -2.01f, 5.1f}, 0.3f, showstate); }
void StoryComm::ReSet_xiong(bool showstate) { ResetCharacter(xiong.get(), {2.19f, -2.01f, 5.2f}, 0.3f, showstate); }

void StoryComm::ResetCharacter(engine::SkeletonAnimation* character, engine::Vector3 position, float scale,
                               bool showstate) {
    if (!character) return;
    engine::Transform* t = character->transform();
    // The parent comes first, because the local values set below are relative to it.
    t->SetParent(transform(), false);
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalScale({scale, scale, scale});
    character->gameObject()->SetActive(showstate);
}

// Changes position and scale and shows the character, but leaves parent and rotation alone;
// ResetCharacter restores those. Unlike there, a missing character is logged.
void StoryComm::Place(engine::SkeletonAnimation* character, engine::Vector3 position, float scale) {
    if (!character) {
        engine::Log::Warning("StoryComm: a character to place is not loaded");
        return;
    }
    character->transform()->SetLocalPosition(position);
    character->transform()->SetLocalScale({scale, scale, scale});
    character->gameObject()->SetActive(true);
}

void StoryComm::Plot_baozi() { Place(bao.get(), {0.78f, -1.96f, 5}, 0.3f); }
void StoryComm::Plot_yang() { Place(yang.get(), {0.23f, -2.26f, 5.1f}, 0.4f); }
void StoryComm::Plot_yang_B() { Place(yang.get(), {0.13f, -1.87f, 5.1f}, 0.32f); }
void StoryComm::Plot_yang_D() { Place(yang.get(), {0.13f, -1.87f, 5.1f}, 0.32f); }
void StoryComm::Plot_xiong() { Place(xiong.get(), {0.3f, -2.04f, 5.2f}, 0.3f); }
void StoryComm::Plot_xiong_B() { Place(xiong.get(), {0.2f, -2.04f, 5.2f}, 0.28f); }
void StoryComm::Plot_xiong_C() { Place(xiong.get(), {0.2f, -2.04f, 5.2f}, 0.27f); }

void StoryComm::Add_xueqiao_click() {
    if (!xueqiao) {
        engine::Log::Warning("Add_xueqiao_click: the narrator is not loaded");
        return;
    }
    // SetonPointerClick replaces the handler, so calling this method again does not make one tap
    // count twice.
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(xueqiao->gameObject()))
        listener->SetonPointerClick(
            [this](engine::GameObject* go, engine::PointerEventData& data) { xueqiao_click(go, data); });
}

// anistate is the lock between taps: set here and released when the tap effect completes, or at
// once when the effect cannot play. The narrator's own return to idle does not release it.
void StoryComm::xueqiao_click(engine::GameObject*, engine::PointerEventData&) {
    if (anistate || !xueqiao) return;
    anistate = true;
    GameSound::Play(kNarratorTapSound);
    const std::string skin = kEffectSkins[engine::Random::Range(0, int(kEffectSkins.size()))];
    if (engine::TrackEntry* tap = xueqiao->state()->SetAnimation(0, kNarratorTap, false)) {
        // Goes back to the looping idle when the tap animation ends; the narrator is tested
        // because she may be gone by then.
        tap->Complete += [narrator = xueqiao](engine::TrackEntry* entry) {
            if (narrator && entry->animation()->name == kNarratorTap)
                narrator->state()->SetAnimation(0, kNarratorIdle, true);
        };
    }
    PlayNarratorEffect(skin);
}

void StoryComm::PlayNarratorEffect(const std::string& skin) {
    // Without its effect the tap would never end, and the narrator would stay deaf to taps.
    if (!xueani) {
        engine::Log::Warning("xueqiao_click: the narrator has no tap effect");
        anistate = false;
        return;
    }
    xueani->initialSkinName = skin;
    // Comes after the skin name, which the rebuild reads, and before the animation is set, so that
    // the effect plays on the rebuilt skeleton.
    xueani->Initialize(true);
    xueani->gameObject()->SetActive(true);
    engine::TrackEntry* effect = xueani->state()->SetAnimation(0, kEffectAnimation, false);
    if (!effect) {
        engine::Log::Warning("xueqiao_click: the tap effect has no '{}'", kEffectAnimation);
        anistate = false;
        return;
    }
    effect->Complete += [self = engine::WeakRef<StoryComm>(this)](engine::TrackEntry*) {
        if (self) self->anistate = false;
    };
}

engine::Sequence StoryComm::PlaySound(float times, SoundId sound_id) {
    co_await engine::Wait(times - kSoundLead);
    GameSound::Play(sound_id);
}

engine::Sequence StoryComm::IE_Show_xueqiao() {
    co_await engine::Wait(0);
    StartSequence(IE_Plot_end());
}

// Clears the stage, then runs the closing in step with the voice: its length is waited out before
// the music, the hint timer and the tap handler start. In a scene without a chapter it stops once
// the narrator is idle, with no voice, buttons or hints.
engine::Sequence StoryComm::IE_Plot_end() {
    co_await engine::Wait(0);
    SetCamera({0, 0}, kDesignCameraSize, 0, 0);
    alpha_white_state(false, false);
    for (engine::SkeletonAnimation* friendOnStage : {xiong.get(), yang.get(), bao.get()})
        if (friendOnStage) friendOnStage->gameObject()->SetActive(false);
    if (xueqiao) {
        xueqiao->gameObject()->SetActive(true);
        xueqiao->state()->SetAnimation(0, kNarratorIdle, true);
    }
    const Chapter* chapter = CurrentChapter();
    if (!chapter) co_return;
    co_await engine::Wait(kClosingVoiceDelay);
    GameSound::PlayPlot(chapter->closingVoice);
    co_await engine::Wait(chapter->closingVoiceSeconds);
    GameSound::PlayMusic(kClosingMusic);
    Check_DrawStart(true);
    Add_xueqiao_click();
    ShowClosingButtons(*chapter);
    GameSound::Play(kEntranceSound);
}

void StoryComm::ShowClosingButtons(const Chapter& chapter) {
    StoryuiCon* hud = StoryuiCon::init.get();
    if (!hud) {
        engine::Log::Warning("IE_Plot_end: there is no story HUD to show the chapter buttons");
        return;
    }
    // Chapter A asks for the right button alone; the other chapters ask for the pair.
    if (chapter.IsStory(SceneIds::kChapterA))
        hud->show_right_but(true, true);
    else
        hud->showlastandnextbut(true, true);
}

void StoryComm::Check_DrawStart(bool idle) {
    Do_startcheck = true;
    Do_timebegin = engine::Time::time();
    isIdleTips = idle;
    stateList.assign(kHintTargets, 0);
    if (const Chapter* chapter = CurrentChapter()) {
        // Added, not set, so the wait grows with each call: an increment of 3 makes it 6 s longer
        // after two calls.
        Do_timespan += chapter->idleSpanIncrement;
        posList.assign(chapter->hintTargets.begin(), chapter->hintTargets.end());
    }
    // The first draw hint comes after its own delay; later ones come from the timer.
    if (!isIdleTips) StartSequence(PlayPlotSound(kFirstDrawHintDelay));
}

void StoryComm::Check_Draw_end() { Do_startcheck = false; }

void StoryComm::Check_Update() {
    if (!Do_startcheck) return;
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) Do_every = true;
    Check_Do();
}

// Gives a hint after Do_timespan seconds without a touch, and again after each further such span.
// With a span of 10 and the timer set at 20, a tap at 25 moves the hint from just after 30 to just
// after 35.
void StoryComm::Check_Do() {
    if (!Do_startcheck || Do_timebegin <= 0) return;
    const float now = engine::Time::time();
    if (Do_every) {
        Dd_tips(false, 0);
        Do_every = false;
        Do_timebegin = now;
    }
    DrawuiCon* drawing = DrawuiCon::Inst.get();
    if (drawing && drawing->gameObject()->activeInHierarchy()) {
        // While the drawing screen is open, this makes the next call hide the finger and restart
        // the timer, so the count begins when the screen closes.
        Do_every = true;
        return;
    }
    if (now - Do_timebegin > Do_timespan) {
        Do_timebegin = now;
        Do_check_playsound();
    }
}

void StoryComm::Do_check_playsound() {
    if (isIdleTips) {
        StartSequence(Playidle_PlotSound(0));
        // Playidle_PlotSound only speaks, so the finger is set here; PlayPlotSound points it by
        // itself.
        Do_check_fingertips();
    } else {
        StartSequence(PlayPlotSound(0));
    }
}

engine::Sequence StoryComm::PlayPlotSound(float times) {
    co_await engine::Wait(times);
    // Check_Draw_end may have been called during the wait; then neither finger nor voice should
    // come.
    if (!Do_startcheck) co_return;
    Do_check_fingertips();
    const Chapter* chapter = CurrentChapter();
    if (chapter && chapter->drawHintVoice) GameSound::PlayPlot(*chapter->drawHintVoice);
}

engine::Sequence StoryComm::Playidle_PlotSound(float) {
    co_await engine::Wait(0);
    if (const Chapter* chapter = CurrentChapter()) GameSound::PlayPlot(chapter->closingVoice);
}

// Idle hints point at a random target, the others at the first entry still 0 in stateList: 1, 1,
// 0, 0 gives 2. With no 0 left, target stays -1 and no finger is shown.
void StoryComm::Do_check_fingertips() {
    int target = -1;
    if (isIdleTips) {
        target = engine::Random::Range(0, kHintTargets);
    } else {
        auto undone = std::find(stateList.begin(), stateList.end(), 0);
        if (undone != stateList.end()) target = int(undone - stateList.begin());
    }
    if (target >= 0) Dd_tips(true, target);
}

void StoryComm::Dd_tips(bool state, int index) {
    StoryuiCon* hud = StoryuiCon::init.get();
    // Hiding needs no target and passes quietly without a HUD; the warnings below are for showing.
    if (!state) {
        if (hud) hud->Show_DrawlineTips(false, 0, 0);
        return;
    }
    if (!hud) {
        engine::Log::Warning("Dd_tips: there is no story HUD to show the finger");
        return;
    }
    // Check_DrawStart fills posList only when there is a chapter, so a target drawn from
    // kHintTargets can lie outside it.
    if (index < 0 || index >= int(posList.size())) {
        engine::Log::Warning("Dd_tips: there is no hint target {} in this scene", index);
        return;
    }
    hud->Show_DrawlineTips(true, posList[index].x, posList[index].y);
}

}  // namespace Game
