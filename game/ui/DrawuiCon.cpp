/*
 * Runs one drawing task from opening to callback. UIOpen looks up the picture and loads its
 * prefab; loadOK puts it in the holder and flies it in; OnFlownIn hands the dots to the tracing
 * engine and starts the hint clock that UIUpdate watches. When the tracing engine reports the end,
 * the finish sequence shows the picture, waits for the voice line, flies back and calls the
 * callback. The opening list op_udata is shared by all these steps, and emptying it marks the task
 * as settled.
 */
#include "game/ui/DrawuiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/games/DrawPoint.h"
#include "game/games/NewDrawingComponent.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/OrderLayerComponent.h"
#include "game/ui/UIController.h"
#include "game/ui/UIExtension.h"

namespace Game {

STORY_REGISTER_COMPONENT(DrawuiCon);

namespace {
engine::GameObject* ChildOf(engine::GameObject* obj, int index) {
    if (!obj || index >= obj->transform()->childCount()) return nullptr;
    return obj->transform()->GetChild(index)->gameObject();
}

void SetSize(engine::GameObject& dot, float side) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(dot.transform())) rect->sizeDelta = {side, side};
}

}  // namespace

const std::vector<DrawuiCon::PictureRow>& DrawuiCon::Pictures() {
    // Built on the first call and kept, so the returned reference stays valid. Each row's
    // hintTarget index is replaced by the position it points to.
    static const std::vector<PictureRow> rows = [] {
        std::vector<PictureRow> all;
        for (const Chapter& chapter : Chapter::All())
            for (const ChapterPicture& p : chapter.pictures)
                all.push_back({std::string(p.picture), std::string(p.prefab), chapter.hintTargets[size_t(p.hintTarget)],
                               p.voiceId, p.voiceSeconds, p.returnScale});
        return all;
    }();
    return rows;
}

engine::Color DrawuiCon::ChapterColor(const std::string& picture) {
    const Chapter* chapter = nullptr;
    return Chapter::Picture(picture, &chapter) ? chapter->drawingColor : Chapter::kSpareDrawingColor;
}

// Empty when the list is too short or the entry is not a std::string; the lookup then finds no
// such picture and takes the spare one.
std::string DrawuiCon::pictureName() const {
    if (op_udata.size() <= kPicture) return {};
    const auto* name = std::any_cast<std::string>(&op_udata[kPicture]);
    return name ? *name : std::string();
}

// Must run once per screen: a second run would add another click handler and append the effects
// again.
void DrawuiCon::SetUpOnce() {
    if (engine::GameObject* close = ObjAt(kCloseButton))
        EventTriggerListener::GetListener(close)->onPointerClick +=
            [this](engine::GameObject*, engine::PointerEventData&) { close_bun_click(); };
    else
        engine::Log::Warning("Drawui: there is no close button.");
    pointline = ObjAt(kPointLine);
    tempmoveline = ObjAt(kFingerLine);
    lineList = ObjAt(kLineParent);
    engine::GameObject* drawing = ObjAt(kDrawing);
    _DrawCon = drawing ? drawing->GetComponent<NewDrawingComponent>() : nullptr;
    // Activity reported by the tracing engine restarts the hint clock, as a touch does.
    if (_DrawCon) _DrawCon->Event_Activity = [this] { Do_every = true; };
    loadobjfather = ObjAt(kHolder);
    engine::GameObject* sprite = ObjAt(kAnchorSprite);
    image = sprite ? sprite->GetComponent<engine::Image>() : nullptr;
    tipsimage = ObjAt(kHand);
    if (engine::GameObject* hand = ChildOf(tipsimage.get(), 0))
        hand->GetOrAddComponent<OrderLayerComponent>()->set_sortingLayerID(kHandSortingLayer);
    SetActive(tipsimage.get(), false);
    for (int i = 0; i < NewDrawingComponent::kEffectCount; ++i) effect_overline.push_back(ObjAt(kFirstEffect + i));
}

void DrawuiCon::UIOpen(const std::any& userData) {
    if (TakeInstanceOnce()) SetUpOnce();
    const auto* data = std::any_cast<std::vector<std::any>>(&userData);
    op_udata = data ? *data : std::vector<std::any>{};
    if (!data) engine::Log::Warning("Drawui was opened without its list of five entries.");
    // The picture of an earlier opening may still hang in the holder, where the new one would join
    // it.
    if (loaddrawobj) engine::Destroy(loaddrawobj.get());
    Isfinsh = false;
    GameSound::Play(kOpenSoundId);
    std::string prefab;
    engine::Vector2 scenePosition;
    LookUpPicture(pictureName(), prefab, scenePosition);
    // Must be set before the load begins, since loadOK starts the flight from here.
    objpos = ScreenPositionOf(scenePosition);
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Warning("Drawui: picture '{}' is not loaded: there is no asset service.", prefab);
        return;
    }
    // The callback holds a weak reference, so a load that ends after the screen is destroyed is
    // dropped.
    resource->LoadAsset(AssetUtility::Getstorydrawprefab(prefab), framework::AssetKind::Prefab,
                        {[self = engine::WeakRef<DrawuiCon>(this)](const std::string&, const framework::Asset& asset,
                                                                   const std::any&) {
                             if (self) self->loadOK(asset);
                         },
                         {}});
}

void DrawuiCon::LookUpPicture(const std::string& picture, std::string& prefab, engine::Vector2& scenePosition) {
    const Chapter* chapter = nullptr;
    const ChapterPicture* row = Chapter::Picture(picture, &chapter);
    if (!row) {
        prefab = kFallbackPrefab;
        scenePosition = {};
        // The screen object can be opened again, so the voice fields are cleared here too;
        // otherwise the previous picture's line would sound after the spare one.
        Msgsoundid.reset();
        Msgsoundid_tiems = 0;
        Scale_val = kSpareReturnScale;
        return;
    }
    prefab = row->prefab;
    scenePosition = chapter->hintTargets[size_t(row->hintTarget)];
    Msgsoundid = row->voiceId;
    Msgsoundid_tiems = row->voiceSeconds;
    Scale_val = row->returnScale;
}

engine::Vector2 DrawuiCon::ScreenPositionOf(engine::Vector2 scenePosition) const {
    const std::optional<engine::Vector3> onUI = UIExtension::SceneToUIPoint(scenePosition);
    if (!onUI) {
        engine::Log::Warning("Drawui: without the scene and UI cameras the picture flies from the middle.");
        return {};
    }
    // The UI point is in world space; the flight tweens use local positions.
    const engine::Vector3 local = transform()->InverseTransformPoint(*onUI);
    return {local.x, local.y};
}

void DrawuiCon::loadOK(const framework::Asset& asset) {
    engine::GameObject* original = asset.prefab();
    if (!original || !loadobjfather) {
        engine::Log::Warning("Drawui: the picture '{}' has nothing to show.", pictureName());
        return;
    }
    engine::GameObject* obj = engine::Instantiate(*original, loadobjfather->transform());
    loaddrawobj = obj;
    obj->transform()->SetLocalScale({1, 1, 1});
    obj->transform()->SetLocalPosition({0, 0, 1});
    // The prefab's child order counts: 0 is the finished picture, 1 the one shown while drawing, 2
    // the outlines of dots.
    showpic = ChildOf(obj, 0);
    drawpic = ChildOf(obj, 1);
    if (engine::GameObject* hint = ChildOf(drawpic.get(), 0)) hint->SetActive(false);
    pointlist = ChildOf(obj, 2);
    SetActive(lineList.get(), true);
    SetActive(pointlist.get(), false);
    SetActive(drawpic.get(), true);
    SetActive(showpic.get(), false);
    SetPointListColor();
    engine::Transform* holder = loadobjfather->transform();
    // The flight moves and scales the holder, not the picture, so the picture grows out of its
    // frame from nothing.
    holder->SetLocalScale({0, 0, 0});
    holder->SetLocalPosition({objpos.x, objpos.y, 0});
    if (pictureName() == kLocalizedPicture && showpic)
        if (auto* picture = showpic->GetComponent<engine::Image>()) UGuiForm::LoadLangImgRes(*picture, kLocalizedPictureKey);
    // OutBack overshoots full size before it settles. Tracing starts from this tween's end; the
    // move beside it takes the same 0.4 s.
    engine::Tween::DOScale(holder, 1, kFlySeconds).SetEase(engine::Ease::OutBack).OnComplete([this] { OnFlownIn(); });
    engine::Tween::DOLocalMove(holder, {0, 0, 0}, kFlySeconds);
}

// Gives the chapter's colour to the tracing engine and to each dot. Anchors also take the anchor
// sprite and size 30; the other dots alternate by their index in the outline, anchors counted: dot
// 1 gets 11, dot 2 gets 7.2.
void DrawuiCon::SetPointListColor() {
    const engine::Color color = ChapterColor(pictureName());
    if (_DrawCon) _DrawCon->_color = color;
    if (!pointlist) return;
    engine::Transform* outlines = pointlist->transform();
    for (int o = 0; o < outlines->childCount(); ++o) {
        engine::Transform* outline = outlines->GetChild(o);
        for (int d = 0; d < outline->childCount(); ++d) {
            engine::GameObject* dot = outline->GetChild(d)->gameObject();
            auto* picture = dot->GetComponent<engine::Image>();
            auto* point = dot->GetComponent<DrawPoint>();
            if (picture) picture->set_color(color);
            if (point && point->isAnchor()) {
                if (picture && image) picture->set_sprite(image->sprite());
                SetSize(*dot, kAnchorSize);
            } else {
                SetSize(*dot, d % 2 == 1 ? kOddDotSize : kEvenDotSize);
            }
        }
    }
}

void DrawuiCon::OnFlownIn() {
    if (!loadobjfather) return;
    loadobjfather->transform()->SetLocalScale({1, 1, 1});
    if (!_DrawCon) {
        engine::Log::Warning("Drawui: there is no tracing engine; the picture cannot be drawn.");
        return;
    }
    // The tracing engine gets all its objects, the camera and the finish handler before StartDraw.
    // The dots are new with each loaded picture, so they must be handed over every time.
    _DrawCon->effect_overline = effect_overline;
    _DrawCon->Pointline = pointline;
    _DrawCon->Tempmoveline = tempmoveline;
    _DrawCon->linelistobj = lineList;
    _DrawCon->LinePointList = pointlist;
    GameEntry* entry = GameEntry::init();
    _DrawCon->_camera = entry ? entry->UICamera() : nullptr;
    _DrawCon->set_Event_Finsh([this] { Finsh(); });
    _DrawCon->StartDraw();
    // The hint clock starts here, so loading and flying in do not count as idle time.
    Check_Start();
}

void DrawuiCon::Check_Start() {
    Do_startcheck = true;
    Do_timebegin = engine::Time::time();
}

// Input is read before the clock is compared, so a touch in the very frame the hint falls due
// still holds it back. Do_every asks for a restart of the clock. The hint sets it too, so hints
// repeat: with the clock started at 10 and no touch, one comes just after 16 and the next just
// after 22.
void DrawuiCon::UIUpdate(float, float) {
    if (Do_startcheck && (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0))) Do_every = true;
    if (!Do_startcheck || Do_timebegin <= 0) return;
    if (Do_every) {
        Do_every = false;
        Do_timebegin = engine::Time::time();
    }
    if (engine::Time::time() - Do_timebegin > Do_timespan) {
        Do_every = true;
        Do_thing();
    }
}

// The path runs from the first dot without a line to the next anchor, and the hand starts one dot
// earlier. With anchors at 0, 4 and 8 and lines up to dot 4, it starts at 4 and passes 5 to 8.
// With nothing drawn it starts at 0 and goes to 4.
void DrawuiCon::Do_thing() {
    if (!_DrawCon || !tipsimage) return;
    const int outline = _DrawCon->Father_index;
    if (outline < 0 || outline >= int(_DrawCon->PointList.size())) return;
    const auto& dots = _DrawCon->PointList[size_t(outline)];
    size_t first = 0;
    while (first < dots.size() && (!dots[first] || dots[first]->hasLine)) ++first;
    if (first == dots.size()) return;
    std::vector<engine::Vector3> path;
    for (size_t i = first; i < dots.size(); ++i) {
        // A destroyed dot inside the stretch cancels the hint rather than leaving a gap in the
        // path.
        if (!dots[i]) return;
        path.push_back(dots[i]->transform()->position());
        // The first dot may itself be an anchor; without i > first the path would end there.
        if (i > first && dots[i]->isAnchor()) break;
    }
    const auto& start = dots[first == 0 ? 0 : first - 1];
    if (!start) return;
    engine::Transform* hand = tipsimage->transform();
    // A hint still under way would pull the hand along its old path at the same time.
    engine::Tween::KillTweensOf(hand);
    hand->SetPosition(start->transform()->position());
    tipsimage->SetActive(true);
    engine::Tween::DOPath(hand, path, kHintSeconds).OnComplete([hint = tipsimage] { SetActive(hint.get(), false); });
}

void DrawuiCon::Finsh() { StartSequence(IE_Finsh()); }

engine::Sequence DrawuiCon::IE_Finsh() {
    Do_startcheck = false;
    Isfinsh = true;
    co_await engine::Wait(kFinishPause);
    if (_DrawCon) {
        _DrawCon->CleanLine();
        _DrawCon->Hidenall_LinePointList();
    }
    SetActive(drawpic.get(), false);
    if (showpic) {
        engine::Transform* shown = showpic->transform();
        // Read before it is set to zero: the pop must end at the prefab's own scale, which need
        // not be 1.
        const engine::Vector3 scale = shown->localScale();
        GameSound::Play(kShowSoundId);
        shown->SetLocalScale({0, 0, 0});
        showpic->SetActive(true);
        engine::Tween::DOScale(shown, scale, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
    co_await engine::Wait(kPopSeconds);
    // The spare picture has no voice line, only the short wait after it.
    sound_reid = Msgsoundid ? GameSound::PlayPlot(*Msgsoundid) : 0;
    // The wait uses the table's seconds, not the sound itself, so it is no shorter when the line
    // is stopped or does not play.
    co_await engine::Wait(Msgsoundid_tiems + 1);
    co_await IE_do_ani();
}

engine::Sequence DrawuiCon::IE_do_ani() {
    co_await engine::Wait(0.5f);
    FlyBack([this] { InvokeCallbackOnce(); });
}

void DrawuiCon::FlyBack(std::function<void()> whenShrunk) {
    // With no holder there is nothing to animate, but the follow-up still has to run, or the task
    // would never be settled.
    if (!loadobjfather) {
        whenShrunk();
        return;
    }
    engine::Transform* holder = loadobjfather->transform();
    engine::Tween::DOScale(holder, Scale_val, kFlySeconds).SetEase(engine::Ease::InBack).OnComplete(std::move(whenShrunk));
    GameSound::Play(kFlyBackSoundId);
    engine::Tween::DOLocalMove(holder, {objpos.x, objpos.y, 0}, kFlySeconds);
}

// After a finished picture both the sequence and the close button can get here. The first call
// empties op_udata, so the second finds a list too short and returns.
void DrawuiCon::InvokeCallbackOnce() {
    if (op_udata.size() <= kCallback) return;
    const auto* callback = std::any_cast<draw_callback>(&op_udata[kCallback]);
    if (!callback || !*callback) {
        op_udata.clear();
        return;
    }
    // The callback may close or reopen this screen, which changes op_udata. It is therefore called
    // from a copy, with a list of its own, after the member is emptied.
    const draw_callback call = *callback;
    std::vector<std::any> data = std::move(op_udata);
    op_udata.clear();
    call(data);
}

void DrawuiCon::close_bun_click() {
    if (sound_reid > 0) GameSound::Stop(sound_reid);
    // Hidden so that a second click cannot start another flight; UIClose shows it again for the
    // next opening.
    SetActive(ObjAt(kCloseButton), false);
    Do_startcheck = false;
    SetActive(lineList.get(), false);
    FlyBack([this] {
        // A finished picture is reported to the callback, which is left to close the screen. An
        // unfinished one is cancelled: the screen closes itself and the callback is not told.
        if (Isfinsh) {
            InvokeCallbackOnce();
            Analytics::Send(Constant::AdjestEvent::Closeexplain_click);
            return;
        }
        if (_DrawCon) _DrawCon->Close();
        Analytics::Send(Constant::AdjestEvent::Loselinedrawing_click);
        if (UIController* ui = UIController::init()) ui->closeui("Drawui");
        op_udata.clear();
    });
}

// Also runs when a drawing is broken off, so lines and dots are cleared here as well as in the
// finish sequence.
void DrawuiCon::UIClose(bool, const std::any&) {
    SetActive(ObjAt(kCloseButton), true);
    if (loaddrawobj) engine::Destroy(loaddrawobj.get());
    if (_DrawCon) {
        _DrawCon->CleanLine();
        _DrawCon->Hidenall_LinePointList();
    }
}

}  // namespace Game
