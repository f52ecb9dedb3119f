/*
 * Turns a text address into a live game object, and an object back into its path. Resolve first
 * tries to read the address as a list position; if it has that form, the lookup goes to
 * GameQueries, otherwise the address is split at its slashes and matched against the world's
 * objects. That search runs on ForEach, the same depth-first walk offered to callers, so both
 * agree on order and on which objects count as live. Failures come back as null with the reason in
 * `error`.
 */
#include "app/automation/ObjectAddress.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace automation {
namespace {

struct ListAddress {
    // A view into the caller's address text, so it must not outlive it.
    std::string_view owner;
    int index = 0;
};

// "Startui#16" and "scene#3"; none for a plain name or path (a name may hold a "#").
std::optional<ListAddress> ParseListAddress(std::string_view address) {
    // The last "#" splits, so "a#b#3" gives owner "a#b" and index 3.
    const size_t hash = address.rfind('#');
    if (hash == std::string_view::npos || hash == 0 || hash + 1 == address.size()) return std::nullopt;
    const std::string_view number = address.substr(hash + 1);
    int index = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The number must use up the whole tail: "Box#3x", or a value too large for an int, falls back
    // to being a plain name.
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return ListAddress{address.substr(0, hash), index};
}

// Never returns an empty list: a path without a slash gives one name, and "a//b" gives "a", "" and
// "b".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1)
        names.push_back(path.substr(start, slash - start));
    names.push_back(path.substr(start));
    return names;
}

// The object's own name and its parents' match the path's names from the end.
bool EndsWithPath(const engine::GameObject& object, const std::vector<std::string_view>& names) {
    const engine::Transform* at = object.transform();
    // Climbs one parent per name, so a path longer than the object's ancestry runs into a null
    // transform and fails.
    for (auto name = names.rbegin(); name != names.rend(); ++name, at = at->parent())
        if (!at || at->gameObject()->name() != *name) return false;
    return true;
}

void Visit(engine::GameObject& object, bool includeInactive, const std::function<void(engine::GameObject&)>& visit) {
    // Returning here leaves out the whole subtree, not just this object.
    if (object.destroyPending() || (!includeInactive && !object.activeInHierarchy())) return;
    visit(object);
    engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), includeInactive, visit);
}

engine::GameObject* FindByPath(engine::World& world, std::string_view path, ObjectAddress::Want want) {
    const std::vector<std::string_view> names = SplitPath(path);
    engine::GameObject* firstActive = nullptr;
    engine::GameObject* first = nullptr;
    ObjectAddress::ForEach(world, nullptr, want == ObjectAddress::Want::Any, [&](engine::GameObject& object) {
        // The walk can not be stopped early, so once an active match is found the remaining
        // objects are passed over cheaply.
        if (firstActive || !EndsWithPath(object, names)) return;
        if (!first) first = &object;
        if (object.activeInHierarchy()) firstActive = &object;
    });
    return firstActive ? firstActive : first;
}

engine::GameObject* FindListed(framework::Framework& fw, const ListAddress& address, ObjectAddress::Want want,
                               std::string& error) {
    engine::GameObject* object = GameQueries::ListedObject(fw, address.owner, address.index, error);
    if (object && want == ObjectAddress::Want::Active && !object->activeInHierarchy()) {
        error = fmt::format("'{}#{}' ({}) is not active", address.owner, address.index, object->name());
        return nullptr;
    }
    return object;
}

}  // namespace

engine::GameObject* ObjectAddress::Resolve(framework::Framework& fw, engine::World& world, std::string_view address,
                                           Want want, std::string& error) {
    if (address.empty()) {
        error = "no object named";
        return nullptr;
    }
    // Once the address parses as a list position there is no fallback to a search by name.
    if (std::optional<ListAddress> listed = ParseListAddress(address)) return FindListed(fw, *listed, want, error);
    engine::GameObject* object = FindByPath(world, address, want);
    if (!object)
        error = want == Want::Active ? fmt::format("no active object '{}'", address)
                                     : fmt::format("no object '{}'", address);
    return object;
}

std::string ObjectAddress::PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* at = object.transform()->parent(); at; at = at->parent())
        path = at->gameObject()->name() + "/" + path;
    return path;
}

void ObjectAddress::ForEach(engine::World& world, engine::GameObject* root, bool includeInactive,
                            const std::function<void(engine::GameObject&)>& visit) {
    if (root) {
        Visit(*root, includeInactive, visit);
        return;
    }
    // Templates are left out only here, among the world's roots; a `root` passed in is walked even
    // if it is one.
    for (engine::GameObject* r : world.roots())
        if (!r->isTemplate()) Visit(*r, includeInactive, visit);
}

}  // namespace automation
