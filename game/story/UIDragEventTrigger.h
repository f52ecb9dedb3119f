#pragma once
// Dragging of UI objects, for the drawing and sorting games: callbacks for the
// begin, steps and end of a drag on an object, and the checks a drag step or
// a drop needs (where the finger is on the dragged object's plane, what lies
// under it). The data of the last drag event of any object is kept here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class Camera;
class EventSystem;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace Game {

class UIDragEventTrigger : public engine::EventTrigger {
public:
    STORY_COMPONENT(UIDragEventTrigger)
    UIDragEventTrigger() = default;

    using DragAction = std::function<void(engine::PointerEventData*)>;

    // The rectangle of the object being dragged (null when it has none).
    static inline engine::WeakRef<engine::RectTransform> rect;
    // The pointer data of the last drag event.
    static inline std::optional<engine::PointerEventData> pointerEventData;

    // Each adds one callback for its part of a drag on `go`; no object throws.
    static void OnBeginDrag(engine::GameObject* go, DragAction action);
    static void OnDrag(engine::GameObject* go, DragAction action);
    static void OnEndDrag(engine::GameObject* go, DragAction action);

    // The finger's point on the plane of `rect`, as the press camera of `data`
    // sees it; false (and the origin) without data, rectangle or camera.
    static bool OnDragJudge(const engine::PointerEventData* data, const engine::RectTransform* rect,
                            engine::Vector3& pos);
    // Whether what lies under the pointer now is named `name`, or carries `tag`.
    static bool OnDragEnd_NameJudge(const engine::PointerEventData* data, std::string_view name);
    static bool OnDragEnd_TagJudge(const engine::PointerEventData* data, std::string_view tag);
    // Whether a UI object tagged `targetTag` lies under `worldPos` as `camera`
    // sees it. `raycastList` is not used: every call raycasts afresh.
    static bool JudgeUIRayCastTarget(const engine::EventSystem* eventSystem, engine::GraphicRaycaster* graphicRaycaster,
                                     const std::vector<engine::RaycastResult>* raycastList,
                                     const engine::Camera* camera, engine::Vector3 worldPos,
                                     std::string_view targetTag);

    // Thrown for a missing object, and logged for a drag without a dragged object.
    static constexpr std::string_view kNoObject = "获取事件绑定对象时，对象为空";
    static constexpr std::string_view kNoDragged = "获取到拖拽对象为空";

private:
    static void AddEntry(engine::GameObject* go, engine::EventTriggerType type, DragAction action);
    // Keeps the event's data; false when the callback must not run.
    static bool TakeEvent(engine::EventTriggerType type, const engine::PointerEventData& data);
};

}  // namespace Game
