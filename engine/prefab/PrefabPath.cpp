/*
 * Translates between objects and name paths. A path is built by climbing from the target to the
 * root, then looked up again to prove that it leads back to the same object.
 */
#include "engine/prefab/PrefabPath.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr std::string_view kRoot = ".";
}

GameObject* PrefabPath::Find(GameObject& root, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path == kRoot) return &root;
    Transform* t = root.transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::optional<std::string> PrefabPath::Of(GameObject& root, const GameObject& target) {
    if (&target == &root) return std::string(kRoot);
    std::string path;
    const Transform* t = target.transform();
    for (; t && t != root.transform(); t = t->parent()) path = path.empty() ? t->name() : t->name() + "/" + path;
    // t is null when the climb never met the root. Of two siblings named "Arm", the one that Find
    // does not return gets no path.
    if (!t || Find(root, path) != &target) return std::nullopt;
    return path;
}

}  // namespace engine
