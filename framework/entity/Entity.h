#pragma once
// One shown entity: its id, where it came from, its instance and its logic.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/entity/EntityLogic.h"

namespace framework {

class EntityGroup;

class Entity {
public:
    Entity(int id, std::string assetName, EntityGroup* group, engine::GameObject* instance, EntityLogic* logic)
        : id_(id), assetName_(std::move(assetName)), group_(group), instance_(instance), logic_(logic) {}

    int id() const { return id_; }
    const std::string& assetName() const { return assetName_; }
    EntityGroup* group() const { return group_; }
    // Null once the instance is destroyed.
    engine::GameObject* gameObject() const { return instance_.get(); }
    EntityLogic* logic() const { return logic_.get(); }

private:
    int id_;
    std::string assetName_;
    EntityGroup* group_;
    engine::WeakRef<engine::GameObject> instance_;
    engine::WeakRef<EntityLogic> logic_;
};

}  // namespace framework
