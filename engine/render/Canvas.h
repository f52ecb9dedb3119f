#pragma once
// The root of a piece of UI. A root canvas lies over its camera's view, 720
// units high and as wide as the view's aspect makes it; with the UI camera of
// size 5 that is 72 canvas units to one world unit. A canvas inside another
// draws as part of it, unless it overrides sorting with an order of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/CameraView.h"

namespace engine {

class Camera;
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
    // Places and sizes a root canvas over its camera's view; nested canvases stay as laid out.
    void FitToView();
    // The root canvas's size in canvas units.
    Vector2 size() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override { FitToView(); }

private:
    Canvas* ParentCanvas() const;

    WeakRef<Camera> worldCamera_;
};

}  // namespace engine
