#pragma once
// The named sorting layers, back to front. "Default" is always first; the game
// adds its own by name at start. Like the rest of a project's settings the list
// belongs to the program, not to one scene.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Appends a layer in front of the existing ones; a known name stays where it is.
    static void Add(std::string_view name);
    // Position of the layer, back to front; unknown names log once and draw as "Default".
    static int IndexOf(std::string_view name);
    static bool Has(std::string_view name);
    static const std::vector<std::string>& Names();
    // Back to "Default" alone (tests).
    static void Reset();
};

}  // namespace engine
