#pragma once
// How a prefab names one of its own objects: by the path of names from the
// prefab's root ("Body/Head"), "." for the root itself and "" for no object.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class PrefabPath {
public:
    // The object at `path` in the tree of `root`; null for "" and for a path that leads nowhere.
    static GameObject* Find(GameObject& root, std::string_view path);
    // The path that finds `target` again; none when it lies outside the tree of
    // `root` or when a repeated name would make the path find another object.
    static std::optional<std::string> Of(GameObject& root, const GameObject& target);
};

}  // namespace engine
