/*
 * Start reads the child dots' positions once, hides their pictures and subscribes to drags. Each
 * accepted drag step finds the dot under the finger, chooses its partner, draws a line piece
 * between them and remembers both as joined. When enough different dots are remembered, the pieces
 * and the component's own object are destroyed and the finish callback runs.
 */
#include "game/games/DrawingComponent.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/LineRenderer.h"
#include "game/story/UIDragEventTrigger.h"

namespace Game {

using namespace engine;

STORY_REGISTER_COMPONENT(DrawingComponent);

void DrawingComponent::Reflect(FieldVisitor& v) {
    v.Field("MaxDes", MaxDes);
    v.Field("FinshRotate", FinshRotate);
    v.Field("obj_Line", obj_Line);
    v.Field("linelistobj", linelistobj);
}

void DrawingComponent::Start() {
    Transform* t = transform();
    // Child order is the drawing order: OnDragStep joins neighbours by index, so reordering the
    // children changes the picture's lines.
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* dot = t->GetChild(i)->gameObject();
        if (auto* picture = dot->GetComponent<Graphic>()) picture->set_enabled(false);
        Vector3 p = dot->transform()->position();
        p.z = 0;
        drawingPosList.push_back(p);
    }
    rect_Self = dynamic_cast<RectTransform*>(t);
    UIDragEventTrigger::OnDrag(gameObject(), [this](PointerEventData* data) { OnDragStep(data); });
}

void DrawingComponent::StartDraw(GameObject* lineTemplate, GameObject* parent) {
    obj_Line = lineTemplate;
    linelistobj = parent;
    finsh = false;
    startDrawing_ = true;
}

void DrawingComponent::OnDragStep(const PointerEventData* data) {
    Vector3 pointer;
    // The order matters: OnDragJudge fills `pointer`, which InsideOwnRect then reads.
    if (finsh || !startDrawing_ || !UIDragEventTrigger::OnDragJudge(data, rect_Self.get(), pointer) ||
        !InsideOwnRect(pointer))
        return;
    const Camera& camera = *data->pressEventCamera();
    const int touched = NearestDot(camera, data->position);
    if (touched < 0) return;
    const int last = int(drawingPosList.size()) - 1;
    // Touching dot 3 joins 2 to 3. Dot 0 has none before it, so with ten dots it joins 0 to 9 and
    // closes the outline. If that pair lies more than kMaxJoinLength apart, the end is replaced by
    // the dot nearest to `from` on screen, and with none in reach nothing is drawn.
    const int from = touched > 0 ? touched - 1 : 0;
    int to = touched > 0 ? touched : last;
    if (Vector3::Distance(drawingPosList[size_t(from)], drawingPosList[size_t(to)]) > kMaxJoinLength)
        to = NearestDot(camera, camera.WorldToScreenPoint(drawingPosList[size_t(from)]).xy(), from);
    if (to < 0) return;
    Join(from, to);
    // With 20 dots the share is 19.6, so all 20 are needed; with 60 it is 58.8, so 59 will do.
    if (FinshRotate * float(drawingPosList.size()) <= float(hasDrawpos.size())) Finish();
}

bool DrawingComponent::InsideOwnRect(Vector3 worldPoint) const {
    const RectTransform* own = rect_Self.get();
    // Tested in the rect's local space, so its position, rotation and scale are accounted for.
    // Without a RectTransform every drag step is refused.
    return own && own->rect().Contains(own->InverseTransformPoint(worldPoint).xy());
}

int DrawingComponent::NearestDot(const Camera& camera, Vector2 screenPoint, int except) const {
    int nearest = -1;
    // Starting from the radius with a strict comparison leaves out a dot exactly MaxDes away, and
    // of two equally near dots the lower index wins.
    float nearestDistance = MaxDes;
    for (int i = 0; i < int(drawingPosList.size()); ++i) {
        if (i == except) continue;
        const float d = Vector2::Distance(camera.WorldToScreenPoint(drawingPosList[size_t(i)]).xy(), screenPoint);
        if (d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return nearest;
}

void DrawingComponent::Join(int from, int to) {
    GameObject* original = obj_Line.get();
    // Nothing is remembered without a template, so undrawn joins do not count towards finishing.
    if (!original) {
        Log::Warning("DrawingComponent on '{}': no line template; dots {} and {} stay apart", name(), from, to);
        return;
    }
    GameObject* piece = engine::Instantiate(*original, linelistobj ? linelistobj->transform() : nullptr);
    piece->transform()->SetLocalScale(Vector3::one());
    piece->transform()->SetLocalPosition(Vector3::zero());
    if (auto* lr = piece->GetComponent<LineRenderer>()) {
        lr->startWidth = lr->endWidth = kLineWidth;
        lr->SetPositions({drawingPosList[size_t(from)], drawingPosList[size_t(to)]});
    }
    lineList.emplace_back(piece);
    Remember(drawingPosList[size_t(from)]);
    Remember(drawingPosList[size_t(to)]);
}

void DrawingComponent::Remember(Vector3 dot) {
    const Vector2 p = dot.xy();
    // Exact comparison works because the values are unchanged copies from drawingPosList. Dragging
    // over the same dots again adds nothing to the count.
    if (std::find_if(hasDrawpos.begin(), hasDrawpos.end(), [p](Vector2 q) { return q.x == p.x && q.y == p.y; }) ==
        hasDrawpos.end())
        hasDrawpos.push_back(p);
}

void DrawingComponent::Finish() {
    if (finsh) return;
    // The pieces may hang under another parent, so destroying this object would not remove them.
    // Those already gone are skipped.
    for (const WeakRef<GameObject>& piece : lineList)
        if (piece) engine::Destroy(piece.get());
    lineList.clear();
    // The lines below still use this component, so they rely on Destroy not freeing it at once.
    engine::Destroy(gameObject());
    startDrawing_ = false;
    finsh = true;
    // Called last, so the callback finds `finsh` set and the piece list empty.
    if (event_Finsh_) event_Finsh_();
}

}  // namespace Game
