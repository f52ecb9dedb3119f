#pragma once
// Writes an object tree (a template or a live one) as prefab JSON through the
// components' Reflect, in the form PrefabReader reads; writing what was read
// gives the same text again. For tests and tools.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;

class PrefabWriter {
public:
    static nlohmann::ordered_json ToJson(GameObject& root);
    // Indented by two spaces, ending in a newline.
    static std::string ToText(GameObject& root);
};

}  // namespace engine
