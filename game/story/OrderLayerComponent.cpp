/*
 * Checks a layer number, keeps it with its name and passes the name to the object's own canvas.
 */
#include "game/story/OrderLayerComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"

namespace Game {

std::array<std::string, OrderLayerComponent::kLayerCount> OrderLayerComponent::SortingLayerNames() {
    std::array<std::string, kLayerCount> names;
    for (int i = 0; i < kLayerCount; ++i) names[size_t(i)] = kSortingLayers[size_t(i)];
    return names;
}

STORY_REGISTER_COMPONENT(OrderLayerComponent);

void OrderLayerComponent::set_sortingLayerID(int index) {
    if (index < 0 || index >= kLayerCount) {
        engine::Log::Warning("OrderLayerComponent on '{}': sorting layer {} is not one of the {} layers", name(),
                             index, kLayerCount);
        return;
    }
    _sortingLayerID = index;
    // The name comes from this component's sortname, which starts as a copy of kSortingLayers: 10
    // gives "Tips2" as long as that entry is unchanged, and 11 is already outside.
    _sortingLayerName = sortname[size_t(index)];
    auto* canvas = gameObject()->GetOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = _sortingLayerName;
}

// Reflects the two fields alone; the canvas is set only in set_sortingLayerID.
void OrderLayerComponent::Reflect(engine::FieldVisitor& v) {
    v.Field("_sortingLayerID", _sortingLayerID);
    v.Field("_sortingLayerName", _sortingLayerName);
}

}  // namespace Game
