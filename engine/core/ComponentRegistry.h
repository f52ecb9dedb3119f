#pragma once
// Component types by name, so that prefabs can name the components they hold.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(std::string_view name, Factory factory);
    // A new component of the named type, or null for a name never registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

namespace detail {
struct ComponentRegistration {
    ComponentRegistration(std::string_view name, ComponentRegistry::Factory f) {
        ComponentRegistry::Register(name, std::move(f));
    }
};
}  // namespace detail

#define STORY_CONCAT_INNER(a, b) a##b
#define STORY_CONCAT(a, b) STORY_CONCAT_INNER(a, b)
// Registers a component type (one with STORY_COMPONENT) under its type name. Use in its .cpp.
#define STORY_REGISTER_COMPONENT(Type)                                                      \
    static const ::engine::detail::ComponentRegistration STORY_CONCAT(kComponentReg_, __LINE__)( \
        Type::kTypeName, [] { return std::unique_ptr<::engine::Component>(new Type()); })

}  // namespace engine
