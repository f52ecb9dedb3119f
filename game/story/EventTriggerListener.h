/*
 * Turns each engine input event into a call of the delegate of the same name. The engine calls an
 * On... override, which invokes the matching field with the listener's own object and the event
 * data; the listener filters nothing and adds no state beyond the fields. Handlers get in through
 * the public fields, where += adds one beside the others, or through the Seton... methods, where
 * the new one drives out whatever was there. The three delegate types differ only in the event
 * data they carry: pointer, plain or axis.
 */
#pragma once
// How a tap or drag on one object reaches game code: the engine's pointer,
// selection and navigation events of the object become plain callbacks that
// are given the object and the event's data. Scenes take the listener of a
// character or prop with GetListener and add their click handler to
// onPointerClick. Handlers are wired at run time; a copy starts without any.
#include "engine/input/AxisEventData.h"
#include "engine/input/BaseEventData.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/SelectionEventHandlers.h"
#include "game/story/MulticastDelegate.h"

namespace Game {

using PointerEventDelegate = MulticastDelegate<engine::GameObject*, engine::PointerEventData&>;
using BaseEventDelegate = MulticastDelegate<engine::GameObject*, engine::BaseEventData&>;
using AxisEventDelegate = MulticastDelegate<engine::GameObject*, engine::AxisEventData&>;

// The interfaces listed after EventTrigger cover scrolling, selection, moving, submit and cancel;
// the pointer and drag methods are not among them, so their overrides rely on EventTrigger
// declaring them virtual. No override calls its base version, so whatever EventTrigger itself
// would do with one of these events does not run for this component.
class EventTriggerListener : public engine::EventTrigger,
                             public engine::IScrollHandler,
                             public engine::IUpdateSelectedHandler,
                             public engine::ISelectHandler,
                             public engine::IDeselectHandler,
                             public engine::IMoveHandler,
                             public engine::ISubmitHandler,
                             public engine::ICancelHandler {
public:
    STORY_COMPONENT(EventTriggerListener)
    EventTriggerListener() = default;

    // The object's listener, added when it has none; null (logged) for no object.
    static EventTriggerListener* GetListener(engine::GameObject* go);

    // A field with no handlers makes its event a no-op, so a scene fills just the ones it needs. A
    // handler added with += can be taken out again by the handle that += returns.
    PointerEventDelegate onPointerEnter;
    PointerEventDelegate onPointerExit;
    PointerEventDelegate onPointerDown;
    PointerEventDelegate onPointerUp;
    PointerEventDelegate onPointerClick;
    PointerEventDelegate onInitializePotentialDrag;
    PointerEventDelegate onBeginDrag;
    PointerEventDelegate onDrag;
    PointerEventDelegate onEndDrag;
    PointerEventDelegate onDrop;
    PointerEventDelegate onScroll;
    BaseEventDelegate onUpdateSelected;
    BaseEventDelegate onSelect;
    BaseEventDelegate onDeselect;
    AxisEventDelegate onMove;
    BaseEventDelegate onSubmit;
    BaseEventDelegate onCancel;

    // Each replaces its handler field by the one handler given.
    void SetonPointerEnter(PointerEventDelegate::Handler h) { onPointerEnter.Set(std::move(h)); }
    // The setters drop the handle that Set returns, so a handler put in this way cannot be removed
    // by handle; passing an empty handler empties the field. Set also clears handlers added with
    // +=: two added ones and then a setter call leave one.
    void SetonPointerExit(PointerEventDelegate::Handler h) { onPointerExit.Set(std::move(h)); }
    void SetonPointerDown(PointerEventDelegate::Handler h) { onPointerDown.Set(std::move(h)); }
    void SetonPointerUp(PointerEventDelegate::Handler h) { onPointerUp.Set(std::move(h)); }
    void SetonPointerClick(PointerEventDelegate::Handler h) { onPointerClick.Set(std::move(h)); }
    void SetonInitializePotentialDrag(PointerEventDelegate::Handler h) { onInitializePotentialDrag.Set(std::move(h)); }
    void SetonBeginDrag(PointerEventDelegate::Handler h) { onBeginDrag.Set(std::move(h)); }
    void SetonDrag(PointerEventDelegate::Handler h) { onDrag.Set(std::move(h)); }
    void SetonEndDrag(PointerEventDelegate::Handler h) { onEndDrag.Set(std::move(h)); }
    void SetonDrop(PointerEventDelegate::Handler h) { onDrop.Set(std::move(h)); }
    void SetonScroll(PointerEventDelegate::Handler h) { onScroll.Set(std::move(h)); }
    void SetonUpdateSelected(BaseEventDelegate::Handler h) { onUpdateSelected.Set(std::move(h)); }
    void SetonSelect(BaseEventDelegate::Handler h) { onSelect.Set(std::move(h)); }
    void SetonDeselect(BaseEventDelegate::Handler h) { onDeselect.Set(std::move(h)); }
    void SetonSubmit(BaseEventDelegate::Handler h) { onSubmit.Set(std::move(h)); }
    void SetonCancel(BaseEventDelegate::Handler h) { onCancel.Set(std::move(h)); }
    // The name starts with a small s, unlike the other setters, so callers have to spell it that
    // way.
    void setonMove(AxisEventDelegate::Handler h) { onMove.Set(std::move(h)); }

    // gameObject() is the object this listener sits on, so one handler can serve several objects
    // and tell them apart by its first argument. The data goes by reference to each handler in
    // turn, so a change one makes to it is seen by those added later.
    void OnPointerEnter(engine::PointerEventData& d) override { onPointerEnter.Invoke(gameObject(), d); }
    void OnPointerExit(engine::PointerEventData& d) override { onPointerExit.Invoke(gameObject(), d); }
    void OnPointerDown(engine::PointerEventData& d) override { onPointerDown.Invoke(gameObject(), d); }
    void OnPointerUp(engine::PointerEventData& d) override { onPointerUp.Invoke(gameObject(), d); }
    void OnPointerClick(engine::PointerEventData& d) override { onPointerClick.Invoke(gameObject(), d); }
    void OnInitializePotentialDrag(engine::PointerEventData& d) override {
        onInitializePotentialDrag.Invoke(gameObject(), d);
    }
    void OnBeginDrag(engine::PointerEventData& d) override { onBeginDrag.Invoke(gameObject(), d); }
    void OnDrag(engine::PointerEventData& d) override { onDrag.Invoke(gameObject(), d); }
    void OnEndDrag(engine::PointerEventData& d) override { onEndDrag.Invoke(gameObject(), d); }
    void OnDrop(engine::PointerEventData& d) override { onDrop.Invoke(gameObject(), d); }
    void OnScroll(engine::PointerEventData& d) override { onScroll.Invoke(gameObject(), d); }
    void OnUpdateSelected(engine::BaseEventData& d) override { onUpdateSelected.Invoke(gameObject(), d); }
    void OnSelect(engine::BaseEventData& d) override { onSelect.Invoke(gameObject(), d); }
    void OnDeselect(engine::BaseEventData& d) override { onDeselect.Invoke(gameObject(), d); }
    void OnMove(engine::AxisEventData& d) override { onMove.Invoke(gameObject(), d); }
    void OnSubmit(engine::BaseEventData& d) override { onSubmit.Invoke(gameObject(), d); }
    void OnCancel(engine::BaseEventData& d) override { onCancel.Invoke(gameObject(), d); }
};

}  // namespace Game
