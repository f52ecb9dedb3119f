#pragma once
// The UI raycaster, put on a canvas. It hits the raycast-target graphics under
// the pointer that belong to it (those with no nearer raycaster above them),
// skipping those under a canvas group that lets taps through. A graphic that
// is not a raycast target lets the tap through to whatever lies beneath.
// Results are ordered by the UI draw order, topmost first.
#include "engine/input/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    STORY_COMPONENT(GraphicRaycaster)
    GraphicRaycaster() = default;

    static constexpr int kPriority = 100;  // above every world raycaster

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // The canvas's camera (the UI camera); null when the canvas falls back to the default view.
    Camera* eventCamera() const override;
    int sortOrderPriority() const override { return kPriority; }
    Canvas* canvas() const;

protected:
};

}  // namespace engine
