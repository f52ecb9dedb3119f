/*
 * Finds the object list on a root object by running a field visitor over its components in turn
 * until one reports the field.
 */
#include "app/automation/ObjectList.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace automation {
namespace {

// Copies out the object list field and ignores every other field.
class ObjectListReader : public engine::NullFieldVisitor {
public:
    using engine::NullFieldVisitor::Field;
    void Field(std::string_view name, std::vector<engine::WeakRef<engine::GameObject>>& v) override {
        if (name != ObjectList::kFieldName || found_) return;
        found_ = true;
        // Null entries are kept, since dropping one would shift the number of every later object.
        for (auto& entry : v) objects_.push_back(entry.get());
    }
    bool found() const { return found_; }
    std::vector<engine::GameObject*>& objects() { return objects_; }

private:
    bool found_ = false;
    std::vector<engine::GameObject*> objects_;
};

}  // namespace

std::vector<engine::GameObject*> ObjectList::Of(const engine::GameObject& root) {
    for (const auto& component : root.components()) {
        ObjectListReader reader;
        component->Reflect(reader);
        // The test is on the field being there, not on its size, so an empty list also ends the
        // search.
        if (reader.found()) return std::move(reader.objects());
    }
    return {};
}

}  // namespace automation
