/*
 * Keeps one table from type name to factory, so that a component can be made from its name alone.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    // Built on first use, because static registration objects in other source files may run before
    // this file's own statics are initialised.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string_view name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[std::string(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Table()) out.push_back(name);
    return out;
}

}  // namespace engine
