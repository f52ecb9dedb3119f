#pragma once
// An orthographic camera. Size is half the view's height in world units.
// Screen points are in pixels with (0,0) at the bottom left, as the game's
// touch positions are.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
public:
    STORY_COMPONENT(Camera)
    Camera() = default;

    float orthographicSize = 5;
    Color backgroundColor{0.2f, 0.3f, 0.5f, 1};
    bool clearColor = true;  // false: draws over what is there (the UI camera)
    float depth = 0;         // cameras draw lowest depth first
    Rect rect{0, 0, 1, 1};   // viewport, as fractions of the target
    RenderTexture* targetTexture = nullptr;  // null: the screen
    // Which canvases and world objects this camera draws: "world", "ui" or "all".
    // World renderers on the UI layer belong to the cameras that draw UI: they
    // sort among its canvases by sorting layer and order, each canvas counting
    // as one item; a camera that draws only the world leaves them out.
    std::string draws = "world";
    static constexpr int kUILayer = 5;

    // The camera tagged "MainCamera", or null.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Draws the world (and UI it draws) into its target once, now. Needs a RenderSystem.
    void Render();
    // Where it stands and what part of its target it fills, this moment.
    CameraView view() const;
    bool drawsWorld() const { return draws == "world" || draws == "all"; }
    bool drawsUI() const { return draws == "ui" || draws == "all"; }

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
