#pragma once
// The root of a piece of UI. A root canvas lies over its camera's view, sized
// by its CanvasScaler's rule; without one it is 720 units high and as wide as
// the view's aspect makes it, which with the UI camera of size 5 is 72 canvas
// units to one world unit. A canvas inside another draws as part of it,
// unless it overrides sorting with an order of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

class Canvas : public Component {
public:
    STORY_COMPONENT(Canvas)
    Canvas() = default;

    static constexpr float kReferenceHeight = 720;

    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";

    // The camera that draws and hit-tests this canvas; when none is set, the
    // first camera that draws UI, and when there is none, the default UI view.
    Camera* worldCamera() const;
    void set_worldCamera(Camera* c);
    Camera* eventCamera() const;
    CameraView view() const;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Itself when it sorts on its own (a root, or overriding), else the canvas above that does.
    Canvas* sortingCanvas();
    // Places and sizes a root canvas over its camera's view, and a nested
    // canvas with a scaler over its parent's rectangle; other nested canvases
    // stay as laid out.
    void FitToView();
    // The canvas's size in canvas units: its scaler's over the view or the
    // parent's rectangle, else 720 high over the view.
    Vector2 size() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override { FitToView(); }

private:
    Canvas* ParentCanvas() const;
    const CanvasScaler* ActiveScaler() const;
    // The rectangle a nested canvas lies in; null for a root canvas.
    const RectTransform* ParentRect() const;
    void FitRootToView(RectTransform& rt);
    void FitInsideParent(RectTransform& rt);

    WeakRef<Camera> worldCamera_;
};

}  // namespace engine
