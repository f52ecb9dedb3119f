#pragma once
// Puts an object (and the UI under it) on one of the game's sorting layers, by
// the layer's number: the object gets a canvas of its own that overrides the
// sorting of the canvas above. The drawing screen lifts its hint hand onto
// "Tips2" this way, so that the hand shows over the picture.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace Game {

class OrderLayerComponent : public engine::Component {
public:
    STORY_COMPONENT(OrderLayerComponent)
    OrderLayerComponent() = default;

    static constexpr int kLayerCount = 11;
    // The game's sorting layers, back to front; the game registers them at start.
    static constexpr std::array<const char*, kLayerCount> kSortingLayers{
        "Default", "Secene", "Secene1", "UI1", "UI2", "UI3", "Alert1", "Alert2", "Alert3", "Tips1", "Tips2"};

    int _sortingLayerID = 0;
    std::string _sortingLayerName = "Default";
    std::array<std::string, kLayerCount> sortname = SortingLayerNames();

    // Gets or adds the object's canvas, switches its sorting override on and
    // puts it on layer sortname[index]. A number outside the list is logged and ignored.
    void set_sortingLayerID(int index);

    void Reflect(engine::FieldVisitor& v) override;

private:
    static std::array<std::string, kLayerCount> SortingLayerNames();
};

}  // namespace Game
