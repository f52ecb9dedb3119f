/*
 * Keeps one program-wide list of layer names, in which a name's position is its drawing order, and
 * a set of the unknown names already warned about. Both live in function-local statics, so they
 * exist from their first use, whichever code asks first. Add checks Has before appending, so a
 * name has one index, and IndexOf falls back to 0.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void SortingLayers::Add(std::string_view name) {
    if (name.empty() || Has(name)) return;
    Layers().emplace_back(name);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    // The second member is true only when the name was newly inserted, so a missing layer looked
    // up again and again is logged once until Reset.
    if (Reported().insert(std::string(name)).second)
        Log::Warning("Sorting layer '{}' is not defined; drawing it as 'Default'", name);
    return 0;
}

bool SortingLayers::Has(std::string_view name) {
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

void SortingLayers::Reset() {
    Layers() = {"Default"};
    Reported().clear();
}

}  // namespace engine
