/*
 * Hooks drag callbacks onto UI objects and answers where a drag is and what it was dropped on.
 * AddEntry wraps each callback so that TakeEvent first copies the event into the shared static
 * data and decides whether the callback runs. That data and `rect` are common to all objects, so
 * they describe only the latest drag.
 */
#include "game/story/UIDragEventTrigger.h"

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Game {

using namespace engine;

STORY_REGISTER_COMPONENT(UIDragEventTrigger);

namespace {
// The finger (or the mouse) in screen pixels, now.
Vector2 PointerNow() { return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition().xy(); }
}  // namespace

void UIDragEventTrigger::OnBeginDrag(GameObject* go, DragAction action) {
    AddEntry(go, EventTriggerType::BeginDrag, std::move(action));
}

void UIDragEventTrigger::OnDrag(GameObject* go, DragAction action) {
    AddEntry(go, EventTriggerType::Drag, std::move(action));
}

void UIDragEventTrigger::OnEndDrag(GameObject* go, DragAction action) {
    AddEntry(go, EventTriggerType::EndDrag, std::move(action));
}

// Entries are appended, so registering twice on one object runs both actions.
void UIDragEventTrigger::AddEntry(GameObject* go, EventTriggerType type, DragAction action) {
    if (!go) throw std::invalid_argument(std::string(kNoObject));
    auto* trigger = go->GetOrAddComponent<UIDragEventTrigger>();
    trigger->triggers.push_back({type, [type, action = std::move(action)](PointerEventData& data) {
                                     // The action gets a pointer to the static copy, whose
                                     // contents the next drag event overwrites; it should not be
                                     // kept.
                                     if (TakeEvent(type, data) && action) action(&*pointerEventData);
                                 }});
}

bool UIDragEventTrigger::TakeEvent(EventTriggerType type, const PointerEventData& data) {
    // Stored before the checks, so even an event whose callback is refused replaces the earlier
    // data.
    pointerEventData = data;
    GameObject* dragged = data.pointerDrag.get();
    if (type != EventTriggerType::Drag) {
        if (!dragged) Log::Error("{}", kNoDragged);
        return dragged != nullptr;
    }
    // A drag step lacking an object or a press camera is dropped without a log entry. Only
    // accepted steps update `rect`, so during BeginDrag it still refers to an earlier drag, if
    // any.
    if (!dragged || !data.pressEventCamera()) return false;
    rect = dynamic_cast<RectTransform*>(dragged->transform());
    return true;
}

bool UIDragEventTrigger::OnDragJudge(const PointerEventData* data, const RectTransform* rect, Vector3& pos) {
    pos = Vector3::zero();
    const Camera* camera = data ? data->pressEventCamera() : nullptr;
    if (!camera || !rect) return false;
    // Reads the input device now, not the position stored in `data`, which serves only to find the
    // camera.
    const Vector2 screen = PointerNow();
    pos = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Takes the rectangle's own depth, so moving it to `pos` does not shift it in z.
    pos.z = rect->position().z;
    return true;
}

bool UIDragEventTrigger::OnDragEnd_NameJudge(const PointerEventData* data, std::string_view name) {
    const GameObject* hit = data ? data->pointerCurrentRaycast.gameObject.get() : nullptr;
    return hit && hit->name() == name;
}

bool UIDragEventTrigger::OnDragEnd_TagJudge(const PointerEventData* data, std::string_view tag) {
    const GameObject* hit = data ? data->pointerCurrentRaycast.gameObject.get() : nullptr;
    return hit && hit->CompareTag(tag);
}

bool UIDragEventTrigger::JudgeUIRayCastTarget(const EventSystem* eventSystem, GraphicRaycaster* graphicRaycaster,
                                              const std::vector<RaycastResult>*, const Camera* camera,
                                              Vector3 worldPos, std::string_view targetTag) {
    if (!eventSystem || !graphicRaycaster || !camera) return false;
    PointerEventData probe;
    probe.position = camera->WorldToScreenPoint(worldPos).xy();
    std::vector<RaycastResult> hits;
    graphicRaycaster->Raycast(probe, hits);
    // Looks through all hits rather than just the first, so a target still counts when the dragged
    // object lies over it.
    for (const RaycastResult& hit : hits)
        if (hit.gameObject && hit.gameObject->CompareTag(targetTag)) return true;
    return false;
}

}  // namespace Game
