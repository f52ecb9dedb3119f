/*
 * Gives callers an object's event listener, adding one where there is none.
 */
#include "game/story/EventTriggerListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Game {

STORY_REGISTER_COMPONENT(EventTriggerListener);

EventTriggerListener* EventTriggerListener::GetListener(engine::GameObject* go) {
    if (!go) {
        engine::Log::Error("EventTriggerListener: asked for the listener of no object");
        return nullptr;
    }
    // Repeated calls for one object share a single listener.
    return go->GetOrAddComponent<EventTriggerListener>();
}

}  // namespace Game
