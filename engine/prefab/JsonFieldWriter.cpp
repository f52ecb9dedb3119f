/*
 * Turns fields into JSON values that the reader accepts again, rounding floats to their short
 * decimal form and replacing object references with paths from the prefab's root. A reference that
 * has no usable path is logged and written as an empty one, and writing goes on.
 */
#include "engine/prefab/JsonFieldWriter.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefab/PrefabPath.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(nlohmann::ordered_json& out, GameObject& root, std::string place)
    : out_(out), root_(root), place_(std::move(place)) {}

double JsonFieldWriter::Number(float v) {
    char text[32];
    // to_chars adds no terminator, so one byte is held back for the zero that strtod needs.
    auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

void JsonFieldWriter::Field(std::string_view name, WeakRef<GameObject>& v) { Put(name, PathOf(name, v)); }

void JsonFieldWriter::Field(std::string_view name, std::vector<WeakRef<GameObject>>& v) {
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    // An unset or unnameable reference still adds an empty path, so the later entries keep their
    // indices.
    for (auto& ref : v) paths.push_back(PathOf(name, ref));
    Put(name, paths);
}

std::string JsonFieldWriter::PathOf(std::string_view name, const WeakRef<GameObject>& ref) const {
    if (!ref) return {};
    if (auto path = PrefabPath::Of(root_, *ref)) return *path;
    Log::Warning("Prefab of '{}': {}.{} points at '{}', which no path from the root can name; written as none",
                 root_.name(), place_, name, ref->name());
    return {};
}

}  // namespace engine
