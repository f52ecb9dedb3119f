#pragma once
// A named group of entities; their instances live under the group's object.
#include <string>

#include "engine/core/GameObject.h"

namespace framework {

class EntityGroup {
public:
    EntityGroup(std::string name, engine::GameObject* root) : name_(std::move(name)), root_(root) {}

    const std::string& name() const { return name_; }
    // Null once destroyed (the world is being torn down).
    engine::GameObject* root() const { return root_.get(); }

private:
    std::string name_;
    engine::WeakRef<engine::GameObject> root_;
};

}  // namespace framework
