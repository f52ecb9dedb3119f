/*
 * Turns a held finger into finished stretches of an outline, one outline at a time. StartDraw
 * reads the dots into PointList and starts IE_Start, then IE_Show, which reveals an outline,
 * starts its pulse and lets input in through Canraw. Update collects dots into _tmpmouselist;
 * LateUpdate looks there for two anchors, draws the stretch they mark and asks CheckListOK whether
 * the outline is complete, which moves Father_index on or ends the drawing. Scene objects are held
 * by WeakRef because they can vanish between frames.
 */
#include "game/games/NewDrawingComponent.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameSound.h"

namespace Game {

using namespace engine;

STORY_REGISTER_COMPONENT(NewDrawingComponent);

namespace {

constexpr float kFingerLineWidth = 0.1f;
constexpr float kPieceWidth = 0.1f;
constexpr float kShowDelay = 0.2f;
constexpr float kEffectSeconds = 2;
constexpr float kPulseAnchorScale = 1.5f;
constexpr float kPulsePathScale = 2.0f;
constexpr float kPulseGrowSeconds = 0.15f;
constexpr float kPulseShrinkSeconds = 0.2f;
constexpr float kPulseRestSeconds = 0.5f;

// The dots a stretch runs through, in order; a closing stretch ends at dot 0.
struct Stretch {
    std::vector<DrawPoint*> dots;
};

// Walks the outline from `start` up to and including the next anchor. With
// `wrap` the walk that runs off the end closes at dot 0, which it does not
// mark as walked. False when a dot of the outline is gone.
bool WalkStretch(const std::vector<WeakRef<DrawPoint>>& outline, int start, bool wrap, Stretch& out) {
    const int n = int(outline.size());
    for (int k = start; k < n; ++k) {
        DrawPoint* dot = outline[size_t(k)].get();
        if (!dot) return false;
        dot->hasLine = true;
        out.dots.push_back(dot);
        // `k > start` keeps the starting anchor from ending its own walk: from anchor 0 with the
        // next at 10, the walk takes dots 0 to 10, eleven in all.
        if (k > start && dot->isAnchor()) return true;
    }
    if (wrap) {
        DrawPoint* first = outline.front().get();
        if (!first) return false;
        out.dots.push_back(first);
    }
    return true;
}

// A stretch whose path dots have all been drawn before, or which has none.
bool AlreadyDrawn(const Stretch& s) {
    // The last dot is left out because it is where the stretch arrives, not one it leaves from.
    // Without path dots both counts stay 0 and the result is true, so CheckLine draws nothing; one
    // undrawn path dot is enough to make it false.
    int pathDots = 0, drawn = 0;
    for (size_t k = 0; k + 1 < s.dots.size(); ++k)
        if (s.dots[k]->isPathDot()) {
            ++pathDots;
            if (s.dots[k]->hasdraw > 0) ++drawn;
        }
    return drawn == pathDots;
}

float PlanarDistance(Vector3 a, Vector3 b) { return Vector2::Distance(a.xy(), b.xy()); }

void SetActiveChildren(GameObject* parent, bool on) {
    if (!parent) return;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(on);
}

// Deferred to the end of the frame, so a loop over the children stays valid.
void DestroyChildren(GameObject* parent) {
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
}

// A copy of `original` where it stands, moved under `parent` keeping its place, and shown.
GameObject* CopyUnder(const GameObject& original, Transform* parent) {
    GameObject* copy = engine::Instantiate(original);
    if (parent) copy->transform()->SetParent(parent, true);
    copy->SetActive(true);
    return copy;
}

void Paint(LineRenderer& line, Color color, float width) {
    line.startColor = line.endColor = color;
    line.startWidth = line.endWidth = width;
}

}  // namespace

void NewDrawingComponent::Reflect(FieldVisitor& v) {
    v.Field("Pointline", Pointline);
    v.Field("Tempmoveline", Tempmoveline);
    v.Field("linelistobj", linelistobj);
    v.Field("LinePointList", LinePointList);
    v.Field("_color", _color);
    v.Field("effect_overline", effect_overline);
    v.Field("Dis", Dis);
}

// ---- starting and showing ----

void NewDrawingComponent::StartDraw() {
    // Input is shut first and IE_Show opens it again, so no dot is collected before the new
    // outline shows. Clearing lineList only forgets the old pieces; CleanLine is what destroys
    // them and has to run before this if they should go.
    Canraw = false;
    HideFingerLines();
    PointList.clear();
    lineList.clear();
    _tmpmouselist.clear();
    _FatherList.clear();
    GameObject* pointList = LinePointList.get();
    if (!pointList) {
        Log::Error("NewDrawingComponent on '{}': no point list to trace; the drawing does not start", name());
        return;
    }
    ReadOutlines(*pointList);
    pointList->SetActive(true);
    finsh = false;
    Father_index = 0;
    _randomeffectindex = Random::Range(0, kEffectCount);
    CheckSettings();
    if (PointList.empty()) {
        Log::Warning("NewDrawingComponent: point list '{}' holds no dots; there is nothing to trace",
                     pointList->name());
        return;
    }
    StartSequence(IE_Start());
}

void NewDrawingComponent::ReadOutlines(GameObject& pointList) {
    Transform* list = pointList.transform();
    for (int f = 0; f < list->childCount(); ++f) {
        GameObject* outline = list->GetChild(f)->gameObject();
        _FatherList.emplace_back(outline);
        outline->SetActive(false);
        std::vector<WeakRef<DrawPoint>> dots;
        Transform* t = outline->transform();
        for (int j = 0; j < t->childCount(); ++j) {
            auto* dot = t->GetChild(j)->gameObject()->GetOrAddComponent<DrawPoint>();
            // Father_Listindex counts children of the point list, not entries of PointList. If
            // child 1 has no dots, child 2 becomes PointList[1] while its dots keep 2, which
            // OutlineObject uses to find the object in _FatherList.
            dot->Father_Listindex = f;
            dot->Listindex = j;
            dots.emplace_back(dot);
        }
        if (!dots.empty()) PointList.push_back(std::move(dots));
    }
}

// Said once per drawing, so that the frame-by-frame code can skip quietly.
void NewDrawingComponent::CheckSettings() const {
    if (!_camera) Log::Warning("NewDrawingComponent on '{}': no camera; the finger cannot be followed", name());
    if (!Tempmoveline) Log::Warning("NewDrawingComponent on '{}': no finger line template", name());
    if (!Pointline) Log::Warning("NewDrawingComponent on '{}': no line piece template; stretches stay undrawn", name());
    if (!linelistobj) Log::Warning("NewDrawingComponent on '{}': no parent for the line pieces", name());
}

// The outline object of PointList[outline]; outlines without dots are not in PointList.
GameObject* NewDrawingComponent::OutlineObject(int outline) const {
    const DrawPoint* first = PointList[size_t(outline)].front().get();
    if (!first || first->Father_Listindex >= int(_FatherList.size())) return nullptr;
    return _FatherList[size_t(first->Father_Listindex)].get();
}

Sequence NewDrawingComponent::IE_Start() {
    co_await Wait(0);
    Father_index = 0;
    StartSequence(IE_Show(0));
}

Sequence NewDrawingComponent::IE_Show(int outline) {
    co_await Wait(kShowDelay);
    if (outline >= outlineCount()) co_return;  // the drawing was started afresh meanwhile
    Father_index = outline;
    if (GameObject* father = OutlineObject(outline)) father->SetActive(true);
    StartSequence(DoAni(outline, 0));
    Canraw = true;
}

// One beat of the pulse that runs along the outline to show where to trace;
// each beat starts the next.
Sequence NewDrawingComponent::DoAni(int outline, int dot) {
    if (outline >= outlineCount()) co_return;
    // A beat left from a finished outline hands over to the current one. After the last outline
    // Father_index equals outlineCount(), so the beat started here ends at the check above.
    if (outline != Father_index) {
        StartSequence(DoAni(Father_index, 0));
        co_return;
    }
    const auto& dots = PointList[size_t(outline)];
    if (dot >= int(dots.size())) dot = 0;
    WeakRef<DrawPoint> point = dots[size_t(dot)];
    if (!point) {
        Log::Warning("NewDrawingComponent: dot {} of outline {} is gone; the guide pulse stops", dot, outline);
        co_return;
    }
    // A path dot already walked only rests for 0.5 s; the others, and anchors even when walked,
    // grow for 0.15 s first, so their beat takes 0.65 s. The 0.2 s shrink runs inside the rest.
    if (point->isPathDot() && point->hasLine) {
        co_await Wait(kPulseRestSeconds);
    } else {
        Tween::DOScale(point->transform(), point->isPathDot() ? kPulsePathScale : kPulseAnchorScale,
                       kPulseGrowSeconds);
        co_await Wait(kPulseGrowSeconds);
        if (point) Tween::DOScale(point->transform(), 1.0f, kPulseShrinkSeconds);
        co_await Wait(kPulseRestSeconds);
    }
    StartSequence(DoAni(outline, dot + 1));
}

// ---- the finger ----

void NewDrawingComponent::Update() {
    if (!Canraw) return;
    // Press is handled before hold, so the frame that makes a new finger line can also give it its
    // first vertex. Release clears the stroke, so both anchors must be collected while the finger
    // is down.
    if (Input::GetMouseButtonDown(0)) OnPointerPressed();
    if (Input::GetMouseButton(0)) OnPointerHeld();
    if (Input::GetMouseButtonUp(0)) DropStroke();
}

void NewDrawingComponent::OnPointerPressed() {
    TempStart();
    SignalActivity();
    GameSound::PlayUI(kPressSoundId);
}

void NewDrawingComponent::OnPointerHeld() {
    LineRenderer* finger = line.get();
    if (!finger || !_camera) return;
    ++i_index;
    finger->set_positionCount(i_index);
    const Vector3 screen = Input::mousePosition();
    const Vector3 p = _camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    SignalActivity();
    // The finger has to be within Dis of a collectable dot on every held frame; one frame without
    // drops the whole stroke, and the next has to begin at an anchor again.
    DrawPoint* dot = isSmallStart(p);
    if (!dot) {
        DropStroke();
        return;
    }
    finger->SetPosition(i_index - 1, p);
    if (std::find(_tmpmouselist.begin(), _tmpmouselist.end(), dot) == _tmpmouselist.end())
        _tmpmouselist.emplace_back(dot);
}

void NewDrawingComponent::DropStroke() {
    HideFingerLines();
    _tmpmouselist.clear();
}

void NewDrawingComponent::TempStart() {
    GameObject* original = Tempmoveline.get();
    if (!original) return;
    GameObject* copy = CopyUnder(*original, transform());
    // Each call adds another copy under this object. Older ones are only hidden by HideFingerLines
    // and stay until OnFinsh or CleanLine destroys the children.
    clone = copy;
    line = copy->GetComponent<LineRenderer>();
    if (line) Paint(*line, _color, kFingerLineWidth);
    else Log::Warning("NewDrawingComponent: finger line template '{}' has no LineRenderer", original->name());
    i_index = 0;
}

void NewDrawingComponent::HideFingerLines() { SetActiveChildren(gameObject(), false); }

void NewDrawingComponent::SignalActivity() {
    if (Event_Activity) Event_Activity();
}

DrawPoint* NewDrawingComponent::isSmallStart(Vector3 worldPoint) const {
    if (Father_index < 0 || Father_index >= outlineCount()) return nullptr;
    DrawPoint* nearest = nullptr;
    float nearestDistance = 0;
    for (const WeakRef<DrawPoint>& ref : PointList[size_t(Father_index)]) {
        DrawPoint* dot = ref.get();
        if (!dot) break;
        if (_tmpmouselist.empty() && dot->Type() >= 1) continue;  // a stroke begins at an anchor
        if (dot->usedUp()) continue;
        const float d = PlanarDistance(worldPoint, dot->transform()->position());
        // A dot at exactly Dis is out of reach, and of two equally near dots the earlier one wins.
        // With Dis 2 and dots at 1.5 and 0.8, the second is returned.
        if (d >= Dis || (nearest && d >= nearestDistance)) continue;
        nearest = dot;
        nearestDistance = d;
    }
    return nearest;
}

// ---- stretches ----

void NewDrawingComponent::LateUpdate() { CheckLine(); }

void NewDrawingComponent::CheckLine() {
    // The sort below follows every reference, so the dead ones go first.
    std::erase_if(_tmpmouselist, [](const WeakRef<DrawPoint>& d) { return !d; });
    if (_tmpmouselist.size() < 2 || Father_index < 0 || Father_index >= outlineCount()) return;
    // Sorting by Listindex makes the result independent of the direction the finger travelled: `a`
    // is the anchor with the lower index.
    std::stable_sort(_tmpmouselist.begin(), _tmpmouselist.end(),
                     [](const WeakRef<DrawPoint>& x, const WeakRef<DrawPoint>& y) { return x->Listindex < y->Listindex; });
    std::vector<DrawPoint*> anchors;
    for (const WeakRef<DrawPoint>& d : _tmpmouselist)
        if (d->isAnchor() && anchors.size() < 2) anchors.push_back(d.get());
    if (anchors.size() < 2) return;
    const WeakRef<DrawPoint> a = anchors[0], b = anchors[1];
    const auto& outline = PointList[size_t(Father_index)];
    // Example with 40 dots and anchors at 0, 10, 20 and 30: 10 and 20 lie 10 apart, an ordinary
    // stretch. 0 and 30 lie 30 apart, so the stretch closes, and since 40 - 30 = 10 is within 15
    // the walk runs from 30 through 39 to dot 0. 0 and 20 are also more than 15 apart, but 40 - 20
    // = 20 is too far from the end, so the stroke is cleared.
    const bool closing = b->Listindex - a->Listindex > kStretchSpan;
    if (closing && a->Listindex == 0 && int(outline.size()) - b->Listindex > kStretchSpan) {
        _tmpmouselist.clear();  // two anchors that no stretch joins
        return;
    }
    Stretch stretch;
    if (!WalkStretch(outline, closing ? b->Listindex : a->Listindex, closing, stretch)) return;
    if (stretch.dots.size() < 3 || AlreadyDrawn(stretch)) return;
    // Every dot the stretch leaves from counts as drawn, the last one before
    // a wrap included, so that a closing stretch is not drawn twice either.
    for (size_t k = 0; k + 1 < stretch.dots.size(); ++k) ++stretch.dots[k]->hasdraw;
    for (size_t k = 0; k + 1 < stretch.dots.size(); ++k) {
        DrawPoint* from = stretch.dots[k];
        DrawPoint* to = stretch.dots[k + 1];
        // The dots left behind leave the stroke, but the stretch's last dot stays collected, so
        // the finger can run on from it to the next anchor without lifting.
        std::erase_if(_tmpmouselist, [from](const WeakRef<DrawPoint>& d) { return d == from; });
        from->haslinstart = true;
        to->haslinend = true;
        DrawLine(from->transform()->position(), to->transform()->position());
    }
    GameSound::Play(kStretchSoundId);
    StartSequence(Show_effect(a, b));
    HideFingerLines();
    CheckListOK();
    // Last, because HideFingerLines and the DropStroke in CheckListOK hide every child of this
    // object, which would include a fresh finger line.
    TempStart();
}

void NewDrawingComponent::CheckListOK() {
    const auto& dots = PointList[size_t(Father_index)];
    // hasLine is set by WalkStretch. A gone dot counts as not walked, so an outline that loses one
    // cannot complete.
    const bool complete = std::all_of(dots.begin(), dots.end(), [](const WeakRef<DrawPoint>& d) { return d && d->hasLine; });
    if (complete) {
        ++Father_index;
        DropStroke();
        if (Father_index < outlineCount()) StartSequence(IE_Show(Father_index));
    }
    if (Father_index >= outlineCount()) {
        Canraw = false;
        DropStroke();
        OnFinsh();
    }
}

void NewDrawingComponent::OnFinsh() {
    if (finsh) return;
    // Raised before the event, so a callback that calls StartDraw can lower it again for the next
    // drawing.
    finsh = true;
    DestroyChildren(gameObject());
    if (event_Finsh_) event_Finsh_();
}

void NewDrawingComponent::DrawLine(Vector3 from, Vector3 to) {
    GameObject* original = Pointline.get();
    if (!original) return;
    GameObject* piece = CopyUnder(*original, linelistobj ? linelistobj->transform() : nullptr);
    // CopyUnder keeps the template's world place, so scale and position are reset to put the piece
    // on its parent's own origin.
    piece->transform()->SetLocalScale(Vector3::one());
    piece->transform()->SetLocalPosition(Vector3::zero());
    if (auto* lr = piece->GetComponent<LineRenderer>()) {
        Paint(*lr, _color, kPieceWidth);
        lr->SetPositions({from, to});
    } else {
        Log::Warning("NewDrawingComponent: line piece template '{}' has no LineRenderer", original->name());
    }
    lineList.emplace_back(piece);
}

GameObject* NewDrawingComponent::EffectTemplate() const {
    // A negative index turns into a huge size_t and fails the same bounds test. With index 4 and
    // three effects given, the result is null and Show_effect ends without a copy.
    const size_t i = size_t(_randomeffectindex);
    GameObject* effect = i < effect_overline.size() ? effect_overline[i].get() : nullptr;
    if (!effect)
        Log::Warning("NewDrawingComponent: completion effect {} is missing ({} given); no sparkle", i,
                     effect_overline.size());
    return effect;
}

Sequence NewDrawingComponent::Show_effect(WeakRef<DrawPoint> a, WeakRef<DrawPoint> b) {
    co_await Wait(0);
    const GameObject* effect = EffectTemplate();
    if (!effect) co_return;
    std::vector<WeakRef<GameObject>> copies;
    for (const WeakRef<DrawPoint>& anchor : {a, b}) {
        if (!anchor) continue;
        GameObject* copy = CopyUnder(*effect, anchor->transform());
        copy->transform()->SetLocalPosition(Vector3::zero());
        copy->transform()->SetLocalScale(Vector3::one());
        copies.emplace_back(copy);
    }
    co_await Wait(kEffectSeconds);
    // The copies are hidden, not destroyed, and stay as children of their anchors.
    for (const WeakRef<GameObject>& copy : copies)
        if (copy) copy->SetActive(false);
}

// ---- clearing up ----

void NewDrawingComponent::CleanLine() {
    for (const WeakRef<GameObject>& piece : lineList)
        if (piece) engine::Destroy(piece.get());
    lineList.clear();
    DestroyChildren(gameObject());
}

void NewDrawingComponent::Hidenall_LinePointList() { SetActiveChildren(LinePointList.get(), false); }

void NewDrawingComponent::Close() {
    CleanLine();
    // StartDraw does not show this parent again; whoever starts another drawing has to, or the new
    // pieces stay invisible.
    if (linelistobj) linelistobj->SetActive(false);
}

}  // namespace Game
