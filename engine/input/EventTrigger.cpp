#include "engine/input/EventTrigger.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

STORY_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    // Taken first: a callback may add or remove entries.
    std::vector<std::function<void(PointerEventData&)>> calls;
    for (const Entry& e : triggers)
        if (e.eventID == type && e.callback) calls.push_back(e.callback);
    for (auto& call : calls) call(data);
}

}  // namespace engine
