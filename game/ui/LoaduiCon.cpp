/*
 * Runs the screen that covers a scene change. UIOpen freezes the main camera's view in an image,
 * puts the curtain at its start position and tweens it in; when the slide ends, OnCurtainArrived
 * reads GameEntry's loaduiType and shows either one random picture or the two blinking images with
 * the narrator. The narrator prefab is loaded on first need, and its skeleton graphic stays in
 * xueqiao_ani for later openings. UIClose puts the type back to 0, so the narrator has to be asked
 * for again each time.
 */
#include "game/ui/LoaduiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"

namespace Game {

STORY_REGISTER_COMPONENT(LoaduiCon);

namespace {
constexpr engine::Vector3 kNarratorPosition{-90.54f, 63.69f, 0};
constexpr float kNarratorScale = 0.6f;

// An empty or expired reference and an object without an Image both give null, which the users of
// this helper check for.
engine::Image* ImageOf(const engine::WeakRef<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::Image>() : nullptr;
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
}
}  // namespace

void LoaduiCon::UIOpen(const std::any&) {
    // A later opening finds Instance already set and skips the setup, so the debug button does not
    // get a second click handler.
    if (TakeInstanceOnce()) SetUpOnce();
    debugTaps.Reset();
    // UIClose hides only the pictures, so the blink images and the narrator may still be on from
    // the last opening and are switched off here.
    SetActive(Imageani1.get(), false);
    SetActive(Imageani2.get(), false);
    ShowSnapshot();
    if (bg) bg->transform()->SetLocalPosition({kCurtainStartX, 0, 0});
    if (xueqiao_ani) xueqiao_ani->gameObject()->SetActive(false);
    HidePictures();
    // Drawn before the slide and captured by value. OnCurtainArrived uses it only for type 0 and
    // checks it against the list's size first.
    const int picture = engine::Random::Range(0, kPictureCount);
    if (bg)
        engine::Tween::DOLocalMoveX(bg->transform(), 0, kSlideSeconds).OnComplete([this, picture] {
            OnCurtainArrived(picture);
        });
    else
        engine::Log::Warning("Loadui: there is no curtain to slide in.");
    // This comes after ShowSnapshot, so the frozen frame still contains the entities that are
    // hidden here. The two calls cover those still loading and those already loaded.
    if (GameEntry::isDelScene())
        if (framework::EntityManager* entities = GameEntry::Entity()) {
            entities->HideAllLoadingEntities();
            entities->HideAllLoadedEntities();
        }
}

// ObjAt reads the object list that TakeInstanceOnce stores, so that call must come first.
void LoaduiCon::SetUpOnce() {
    bg = ObjAt(kCurtain);
    loadlist.clear();
    for (int i = 0; i < kPictureCount; ++i) {
        // Pictures sit at list positions 1 to 6, so loadlist[0] is object 1 and loadlist[5] is
        // object 6. A missing object is still pushed, as an empty reference, to keep the later
        // indexes in place.
        engine::GameObject* picture = ObjAt(kFirstPicture + i);
        SetActive(picture, false);
        loadlist.push_back(picture);
    }
    sp = ObjAt(kSnapshot);
    Imageani1 = ObjAt(kBlink1);
    Imageani2 = ObjAt(kBlink2);
    BindClick(ObjAt(kDebugButton), [this] { debugTaps.TapAndToggle(); });
}

void LoaduiCon::ShowSnapshot() {
    GameEntry* entry = GameEntry::init();
    engine::Camera* camera = entry ? entry->mainCamera() : nullptr;
    engine::Image* image = ImageOf(sp);
    // Without a camera the image keeps its earlier sprite and position; the curtain still slides
    // in over it.
    if (!camera || !image) {
        engine::Log::Warning("Loadui: no main camera or snapshot image; the last frame is not frozen.");
        return;
    }
    const engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    image->set_sprite(AssetUtility::text2dToSprite(AssetUtility::CaptureCamera(*camera, screen)));
    sp->transform()->SetLocalPosition({0, 0, 0});
}

void LoaduiCon::HidePictures() {
    for (auto& picture : loadlist) SetActive(picture.get(), false);
}

// Gives -1 during the slide and for the narrator curtain too, since neither activates an entry of
// loadlist.
int LoaduiCon::shownPicture() const {
    for (size_t i = 0; i < loadlist.size(); ++i)
        if (loadlist[i] && loadlist[i]->activeSelf()) return int(i);
    return -1;
}

void LoaduiCon::OnCurtainArrived(int picture) {
    // The type is read at the end of the slide, not in UIOpen, so it can still be set while the
    // curtain is moving. A value other than 0 or 1 leaves the curtain bare.
    const int type = GameEntry::loaduiType();
    if (type == 0) {
        if (picture < int(loadlist.size())) SetActive(loadlist[size_t(picture)].get(), true);
    } else if (type == 1) {
        SetActive(Imageani1.get(), true);
        SetActive(Imageani2.get(), true);
        StartBlinking();
        ShowNarrator();
    }
}

// Image 1 lies over image 2: fading it away shows image 2, and putting it back
// hides image 2 again while that one fades, so the two pictures alternate.
void LoaduiCon::StartBlinking() {
    engine::Image* first = ImageOf(Imageani1);
    engine::Image* second = ImageOf(Imageani2);
    if (!first || !second) return;
    // One round takes 0.2 seconds: 0.1 for each image's fade. Each alpha goes back to 1 as its
    // fade ends, because the next fade of that image would otherwise start from 0 and change
    // nothing.
    engine::Tween::DOFade(first, 0, kBlinkSeconds).OnComplete([this, first, second] {
        SetAlpha(first, 1);
        engine::Tween::DOFade(second, 0, kBlinkSeconds).OnComplete([this, second] {
            SetAlpha(second, 1);
            StartBlinking();
        });
    });
}

// The sounds start at once and do not wait for the prefab, so at the first showing they can be
// heard before the narrator is seen.
void LoaduiCon::ShowNarrator() {
    GameSound::Play(kNarratorSoundId);
    for (PlotSoundId id : kNarratorPlotSoundIds) GameSound::PlayPlot(id);
    if (xueqiao_ani) {
        xueqiao_ani->gameObject()->SetActive(true);
        PlayNarrator();
        return;
    }
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Warning("Loadui: there is no asset service to load the narrator.");
        return;
    }
    // The load can finish after this screen is gone, so the callback holds a weak reference and
    // does nothing once that has expired.
    resource->LoadAsset(kNarratorAsset, framework::AssetKind::Prefab,
                        {[self = engine::WeakRef<LoaduiCon>(this)](const std::string&, const framework::Asset& asset,
                                                                    const std::any&) {
                             if (self) self->OnNarratorLoaded(asset);
                         },
                         {}});
}

void LoaduiCon::OnNarratorLoaded(const framework::Asset& asset) {
    engine::GameObject* prefab = asset.prefab();
    if (!prefab) return;
    engine::GameObject* narrator = engine::Instantiate(*prefab, transform());
    narrator->transform()->SetLocalPosition(kNarratorPosition);
    narrator->transform()->SetLocalScale({kNarratorScale, kNarratorScale, kNarratorScale});
    narrator->transform()->SetLocalEulerAngles({0, 0, 0});
    xueqiao_ani = narrator->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!xueqiao_ani) {
        engine::Log::Warning("Loadui: the narrator '{}' has no skeleton graphic.", kNarratorAsset);
        return;
    }
    // The skin is named before Initialize(true) sets the graphic up again, and the animation is
    // started only afterwards, on the state that this leaves.
    xueqiao_ani->initialSkinName = kNarratorSkin;
    if (engine::Skeleton* skeleton = xueqiao_ani->skeleton()) skeleton->SetSkin(kNarratorSkin);
    xueqiao_ani->Initialize(true);
    PlayNarrator();
}

// Needs xueqiao_ani to be set; both callers check it first. The animation loops on track 0.
void LoaduiCon::PlayNarrator() {
    if (engine::AnimationState* state = xueqiao_ani->state()) state->SetAnimation(0, kNarratorAnimation, true);
}

void LoaduiCon::UIUpdate(float, float) { debugTaps.Tick(engine::Time::time()); }

void LoaduiCon::UIClose(bool, const std::any&) {
    GameEntry::set_loaduiType(0);
    if (bg) bg->transform()->SetLocalPosition({kCurtainStartX, 0, 0});
    HidePictures();
}

}  // namespace Game
