#pragma once
// Receives every pointer event of its object and hands it to the callbacks
// registered for that kind of event, in the order they were added. Game
// components that turn pointer events into callbacks derive from it.
// Callbacks are wired at run time, so a copy (Instantiate) starts without any.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEventHandlers.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    STORY_COMPONENT(EventTrigger)
    EventTrigger() = default;

    struct Entry {
        EventTriggerType eventID;
        std::function<void(PointerEventData&)> callback;
    };
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Run(EventTriggerType::InitializePotentialDrag, d); }
    void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Run(EventTriggerType::Drop, d); }

protected:
    void Run(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
