/*
 * Gathers faults as finished lines in the order they were added and joins them with line breaks,
 * none after the last. An empty place stands for the document as a whole, and its part of the line
 * is left out.
 */
#include "engine/prefab/PrefabErrors.h"

#include <fmt/format.h>

namespace engine {

void PrefabErrors::Add(std::string_view place, std::string_view message) {
    lines_.push_back(place.empty() ? fmt::format("{}: {}", file_, message) : fmt::format("{}: {}: {}", file_, place, message));
}

std::string PrefabErrors::Text() const {
    std::string out;
    for (auto& line : lines_) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

std::string PrefabErrors::Join(std::string_view place, std::string_view key) {
    return place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
}

}  // namespace engine
