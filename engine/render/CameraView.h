#pragma once
// Where an orthographic view stands and which part of its target it fills:
// everything needed to turn world points into target pixels and back. Cameras
// make one each frame; canvases with no camera use the default UI view.
#include "engine/core/Math.h"

namespace engine {

struct CameraView {
    Matrix4x4 cameraToWorld;        // the camera's place and turn (no scale)
    float orthographicSize = 5;     // half the view's height in world units
    Rect pixelRect{0, 0, 1280, 720};  // in target pixels, (0,0) at the bottom left
    int targetHeight = 720;           // of the whole target, to flip rows for drawing

    // A camera at the origin with the UI size (5) over the whole target.
    static CameraView Default(int targetWidth, int targetHeight);

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1; }
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // World to target pixels with (0,0) at the top left, as SDL draws: x' = a x + b y + c, y' = d x + e y + f.
    struct Affine {
        float a, b, c, d, e, f;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    };
    Affine WorldToTargetPixels() const;
    // The world rectangle the view shows (its bounds when the camera is turned).
    Rect WorldBounds() const;
};

}  // namespace engine
