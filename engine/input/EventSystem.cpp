/*
 * Each pointer input of the frame updates that pointer's stored position, is raycast, and then
 * drives hover, press, drag or release handlers. The state in pointers_ links the steps: a press
 * records the pressed object and the possible dragger, moves read them to begin and continue a
 * drag, and the release reads and clears them. Handlers can change the scene at nearly every step,
 * so hover lists and state are mostly settled before handlers are called. Targets are gathered
 * lazily and shared between raycasts until a press, a lift or the end of the frame's input.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/BaseRaycaster.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Topmost first: UI over the world, then the nearer camera, sorting layer,
// sorting order and UI draw position, then the nearer along the view.
float CameraDepth(const BaseRaycaster& r) {
    Camera* c = r.eventCamera();
    // Without a camera the depth is minus infinity, which sorts behind any real camera of the same
    // priority. Two such raycasters compare equal, and the later keys decide.
    return c ? c->depth : -std::numeric_limits<float>::infinity();
}

// Strict ordering for the sort: the first key that differs decides. Priority, camera depth, layer,
// order and depth put the greater value first, while distance and index put the smaller first. Two
// hits alike down to depth 7 and depth 3 sort with 7 on top. Both modules are dereferenced, so a
// raycaster must set module on each hit it adds.
bool DrawnAbove(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster& ma = *a.module;
    const BaseRaycaster& mb = *b.module;
    if (ma.sortOrderPriority() != mb.sortOrderPriority()) return ma.sortOrderPriority() > mb.sortOrderPriority();
    if (CameraDepth(ma) != CameraDepth(mb)) return CameraDepth(ma) > CameraDepth(mb);
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Taken before any handler runs, so that a handler moving objects about
// cannot send the walk astray.
std::vector<WeakRef<GameObject>> ChainBelow(GameObject* from, GameObject* root) {
    // Runs from the object itself upwards and stops short of root. For a button in a panel in a
    // canvas, with the canvas as root, it yields the button, then the panel. A null root takes the
    // chain to the top of the hierarchy, and from equal to root gives an empty chain.
    std::vector<WeakRef<GameObject>> chain;
    for (Transform* t = from ? from->transform() : nullptr; t && t->gameObject() != root; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

// Finds the nearest object that is a or b themselves or a parent of both, by comparing each step
// above a with the whole line above b. If a is a parent of b, the result is a. Null when either is
// null or they share no parent.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* ta = a ? a->transform() : nullptr; ta; ta = ta->parent())
        for (Transform* tb = b ? b->transform() : nullptr; tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

float EventSystem::TapSlopPixels() { return Screen::PhysicalPixels(kTapSlopMillimetres, kTapSlopScreenShare); }

// The raycasters are held as plain pointers that own nothing, so a gathering is meant to be
// short-lived.
EventSystem::Targets EventSystem::TargetsOf(World& world) {
    return {world.FindObjectsOfType<BaseRaycaster>(), UIRaycastTargets::Of(world)};
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> results;
    if (!Engine::HasCurrent()) return results;
    std::optional<Targets> gathered;
    // Outside OnInput there is no shared gathering, so this call makes its own and keeps it in a
    // local for as long as targets refers to it.
    if (!frameTargets_) gathered = TargetsOf(Engine::Current().world());
    const Targets& targets = frameTargets_ ? *frameTargets_ : *gathered;
    for (BaseRaycaster* r : targets.raycasters) {
        // Checked at each raycast rather than when gathering, so a raycaster switched off by an
        // earlier handler of the same frame is skipped.
        if (!r->isActiveAndEnabled()) continue;
        // UI raycasters get the shared target list; their plain Raycast would walk the world again
        // for each one.
        if (auto* ui = dynamic_cast<GraphicRaycaster*>(r)) ui->Raycast(eventData, targets.ui, results);
        else r->Raycast(eventData, results);
    }
    // Numbered in the order found, before filtering and sorting, so that DrawnAbove has a last key
    // that differs between any two hits.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = int(i);
    std::erase_if(results, [](const RaycastResult& r) { return !r.isValid(); });
    std::stable_sort(results.begin(), results.end(), DrawnAbove);
    return results;
}

// Answers from the hover state left by the pointer's last event and makes no new raycast. An
// unknown pointer counts as over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter;
}

// The result points into pointers_. A finger's entry is erased when it lifts, so callers must not
// keep the pointer across input.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::OnInput(Engine& engine) {
    InputSystem* input = engine.GetSystem<InputSystem>();
    if (!input) {
        if (!warnedNoInput_) Log::Warning("EventSystem: the engine has no InputSystem, so no pointer events");
        warnedNoInput_ = true;
        return;
    }
    // The frame's pointer events raycast against one gathering of the targets,
    // made again after a press or a lift: the taps a game answers by opening or
    // closing a form, which the next event must already see.
    for (const InputEvent& e : input->appliedThisFrame())
        if (e.isPointer()) {
            if (!frameTargets_) frameTargets_ = TargetsOf(engine.world());
            ProcessPointerEvent(e);
            if (e.kind != InputEvent::Kind::PointerMove) frameTargets_.reset();
        }
    // Dropped when the input is done, so a later RaycastAll sees the world as it is then.
    frameTargets_.reset();
}

void EventSystem::ProcessPointerEvent(const InputEvent& e) {
    const bool isMouse = e.pointerId == InputEvent::kMousePointerId;
    // A finger's data lives from its press to its lift; the mouse's for good.
    if (!isMouse && e.kind == InputEvent::Kind::PointerDown) pointers_.erase(e.pointerId);
    // Moves and lifts of a finger whose press was not seen here are ignored, so they cannot create
    // an entry.
    if (!isMouse && !pointers_.contains(e.pointerId) && e.kind != InputEvent::Kind::PointerDown) return;
    const bool fresh = !pointers_.contains(e.pointerId);
    Pointer& p = pointers_[e.pointerId];
    PointerEventData& data = p.data;
    data.pointerId = e.pointerId;
    // A new entry has no earlier position to measure from, so its first delta is zero instead of a
    // jump from the origin.
    data.delta = fresh ? Vector2{} : e.position - data.position;
    data.position = e.position;
    // The position must be stored first, because the raycasters read it from data.
    const std::vector<RaycastResult> hits = RaycastAll(data);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    const float slop = TapSlopPixels();
    // Compares squared lengths to spare a root. The flag sticks until the next press: with a slop
    // of 20 pixels, a pointer that goes 25 away and comes back still counts as beyond.
    if (p.down && (data.position - data.pressPosition).sqrMagnitude() > slop * slop) p.beyondSlop = true;

    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            p.down = true;
            p.beyondSlop = false;
            // Hover comes first, so an object hears enter before down.
            UpdateHover(data, hit);
            Press(data);
            break;
        case InputEvent::Kind::PointerMove:
            if (isMouse || p.down) UpdateHover(data, hit);
            if (p.down) Drag(p);
            break;
        case InputEvent::Kind::PointerUp:
            if (!p.down) return;
            p.down = false;
            // Catches a lift that itself lands beyond the slop, with no move in between for Drag
            // to notice. Without a begun drag the click stays possible, so an object with no drag
            // handler above it may still be clicked after a long wander that ends on it.
            if (p.beyondSlop && data.dragging) data.eligibleForClick = false;
            Release(data);
            if (isMouse) {
                // Looks the object up again rather than reusing hit, since Release has run
                // handlers in the meantime.
                UpdateHover(data, data.pointerCurrentRaycast.gameObject.get());
            } else {
                ExitAll(data);
                // Must come last: p and data refer into this entry.
                pointers_.erase(e.pointerId);
            }
            break;
        default: break;
    }
}

// Resets the state of the previous gesture, then fixes the objects this one concerns: who took the
// press and who would be dragged. Both stay as chosen here wherever the pointer goes, until Drag
// or Release clears them.
void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, "pointer down", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler in reach, the nearest click handler counts as pressed, so an object
    // that handles only clicks can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const double now = Time::unscaledTime();
    // Measured from press to press, against the object that Release last stored. Mouse presses on
    // one object at 1.0, 1.2 and 1.6 seconds give counts 1, 2 and 1, as the last gap of 0.4
    // exceeds 0.3.
    const bool again = pressed && pressed == data.lastPress.get() && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;

    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Runs after useDragThreshold was set to true, so a handler may clear it here to make the drag
    // begin at the first move.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(), "initialize potential drag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& data = p.data;
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = float(pixelDragThreshold);
        // At the default threshold of 10, a move of (6, 8) gives 36 + 64 = 100, which just begins
        // the drag.
        const bool farEnough = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !farEnough) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), "begin drag",
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Once the drag leaves the slop it is no tap, and a press handler that is
    // not the dragger lets go.
    if (p.beyondSlop) data.eligibleForClick = false;
    // The up is sent early and pointerPress cleared, so Release finds nothing pressed and sends no
    // second one. An object that is both pressed and dragged keeps its press until the release.
    if (p.beyondSlop && data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), "pointer up",
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), "drag", [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends up first, then either click or drop, then end drag. Take a threshold of 10 and a slop of
// 20: a 15 pixel drag released on the pressed click handler gives up, click and end drag, but no
// drop. At 25 pixels the click is ruled out and the drop is sent instead.
void EventSystem::Release(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "pointer up", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

    // Settled before the click and drop handlers run, which are handed data and could change it.
    const bool wasDragging = data.dragging && data.pointerDrag;
    // The object that took the press must also be the nearest click handler under the release
    // point, so sliding off a button before letting go cancels the click.
    if (pressed && data.eligibleForClick && pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit)) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, "pointer click",
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (wasDragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, "drop", [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    // Kept for the next press to compare with; a press already let go by Drag leaves the earlier
    // value.
    if (pressed) data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;

    if (wasDragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), "end drag",
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::ExitAll(PointerEventData& data) {
    // Copied: an exit handler may move the pointer's hover along.
    const std::vector<WeakRef<GameObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    // Hover is emptied before the handlers run, so they already see the pointer over nothing.
    data.pointerEnter = nullptr;
    for (const WeakRef<GameObject>& h : hovered)
        ExecuteEvents::Execute<IPointerExitHandler>(h.get(), "pointer exit",
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* newEnter) {
    // With nothing entered before, or nothing now, there is no shared parent to keep, so whatever
    // is still hovered exits. A new target then enters with its whole chain of parents.
    if (!newEnter || !data.pointerEnter) {
        ExitAll(data);
        if (!newEnter) return;
    }
    GameObject* oldEnter = data.pointerEnter.get();
    if (oldEnter == newEnter) return;
    // Objects above both the old and the new target stay hovered and hear nothing.
    GameObject* root = CommonRoot(oldEnter, newEnter);
    // Moving from button A to button B in one panel makes the panel the root: A leaves, B enters.
    // Moving from A onto the panel itself makes A leave and nothing enter.
    const std::vector<WeakRef<GameObject>> leaving = ChainBelow(oldEnter, root);
    const std::vector<WeakRef<GameObject>> entering = ChainBelow(newEnter, root);
    // Also drops references to objects that no longer exist.
    std::erase_if(data.hovered, [&](const WeakRef<GameObject>& h) {
        return !h || std::find(leaving.begin(), leaving.end(), h) != leaving.end();
    });
    data.pointerEnter = newEnter;
    data.hovered.insert(data.hovered.end(), entering.begin(), entering.end());
    for (const WeakRef<GameObject>& go : leaving)
        ExecuteEvents::Execute<IPointerExitHandler>(go.get(), "pointer exit",
                                                    [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (const WeakRef<GameObject>& go : entering)
        ExecuteEvents::Execute<IPointerEnterHandler>(go.get(), "pointer enter",
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

}  // namespace engine
