#pragma once
// The order in which UI graphics are drawn, back to front: by the render queue
// of their material, then canvases by sorting layer and order (a nested canvas
// that overrides sorting counts as its own), then hierarchy order inside each
// canvas. The UI raycaster walks the same list from the end to find the
// topmost graphic under a point, so a tap goes to what is seen on top.
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

struct UIDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;      // the canvas whose order it draws in
    Canvas* rootCanvas = nullptr;  // whose camera draws it
    float alpha = 1;               // canvas groups above it, multiplied
    bool blocksRaycasts = true;    // no canvas group above lets taps through
    bool interactable = true;      // no canvas group above is locked
};

// Every enabled graphic on an active object under an enabled canvas.
std::vector<UIDrawEntry> UIDrawList(World& world);
std::vector<Graphic*> UIDrawOrder(World& world);

}  // namespace engine
