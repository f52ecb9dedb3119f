#pragma once
// Finding and calling the handlers of one kind of pointer event. A handler is
// a component implementing the event's interface; it is called only while it
// is enabled on an active object. A handler that throws is logged and the
// others still run, so one faulty handler cannot stop the game's input.
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (Handler* h : go->GetComponents<Handler>())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return true;
        return false;
    }

    // `go` or its nearest parent with an active handler of this kind, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls `call(handler)` on every active handler of this kind on `go`; true if there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* go, const char* eventName, Call call) {
        if (!go) return false;
        std::vector<WeakRef<Component>> handlers;
        for (Handler* h : go->GetComponents<Handler>())
            if (auto* c = dynamic_cast<Component*>(h)) handlers.emplace_back(c);
        bool any = false;
        for (const WeakRef<Component>& ref : handlers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;  // a handler before it may have switched it off
            any = true;
            try {
                call(*dynamic_cast<Handler*>(c));
            } catch (const std::exception& ex) {
                Log::Error("EventSystem: {} handler {} on '{}' failed: {}", eventName, c->TypeName(), go->name(),
                           ex.what());
            }
        }
        return any;
    }

    // Execute on GetEventHandler(go); returns the object that handled it, or null.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* go, const char* eventName, Call call) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, eventName, call);
        return target;
    }
};

}  // namespace engine
