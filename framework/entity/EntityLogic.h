#pragma once
// The behaviour of a shown entity: a component on the entity's root object
// that the entity manager drives through its show, update and hide steps.
// Subclasses give it STORY_COMPONENT and register it, so that entities can
// name their logic by its type name.
#include <any>

#include "engine/core/Component.h"

namespace framework {

class Entity;

class EntityLogic : public engine::Component {
public:
    // The record of the entity this logic drives; null before the entity is shown.
    Entity* entity() const { return entity_; }

    // Once, when the instance has just been made.
    virtual void OnInit(const std::any& userData) {}
    virtual void OnShow(const std::any& userData) {}
    // Every framework update while shown.
    virtual void OnUpdate(float elapsed, float realElapsed) {}
    virtual void OnHide(bool isShutdown, const std::any& userData) {}
    // Last, before the instance is destroyed.
    virtual void OnRecycle() {}

protected:
    EntityLogic() = default;

private:
    friend class EntityManager;
    Entity* entity_ = nullptr;
};

}  // namespace framework
