#pragma once
// The UI raycaster, put on a canvas. It hits the raycast-target graphics under
// the pointer that belong to it (those with no nearer raycaster above them),
// skipping those under a canvas group that lets taps through. A graphic that
// is not a raycast target lets the tap through to whatever lies beneath.
// Results are ordered by the UI draw order, topmost first.
#include <vector>

#include "engine/input/BaseRaycaster.h"
#include "engine/render/UIDrawOrder.h"

namespace engine {

class Canvas;
class GraphicRaycaster;
class World;

// The UI graphics a pointer may hit, in draw order, each with the raycaster
// it belongs to: made once and shared by every UI raycaster and pointer event
// of a frame's input, rather than walking the world for each.
struct UIRaycastTargets {
    std::vector<UIDrawEntry> entries;
    std::vector<const GraphicRaycaster*> owners;  // one an entry; null: no raycaster hits it

    static UIRaycastTargets Of(World& world);
};

class GraphicRaycaster : public BaseRaycaster {
public:
    STORY_COMPONENT(GraphicRaycaster)
    GraphicRaycaster() = default;

    static constexpr int kPriority = 100;  // above every world raycaster

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // The same over targets already gathered.
    void Raycast(const PointerEventData& eventData, const UIRaycastTargets& targets,
                 std::vector<RaycastResult>& results);
    // The canvas's camera (the UI camera); null when the canvas falls back to the default view.
    Camera* eventCamera() const override;
    int sortOrderPriority() const override { return kPriority; }
    Canvas* canvas() const;
};

}  // namespace engine
