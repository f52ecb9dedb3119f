/*
 * Converts points between world, viewport and pixels for an orthographic view. Screen conversions
 * go through viewport coordinates (0 to 1 across the view), and those through the camera's local
 * frame, so each pair of methods undoes the other. WorldToTargetPixels folds the whole way into
 * one affine map with y turned downwards. The values divided by, orthographicSize and the sides of
 * pixelRect, must not be zero.
 */
#include "engine/render/CameraView.h"

#include <algorithm>

namespace engine {

CameraView CameraView::Default(int targetWidth, int targetHeight) {
    CameraView v;
    v.pixelRect = {0, 0, float(targetWidth), float(targetHeight)};
    v.targetHeight = targetHeight;
    return v;
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
    const float h = 2 * orthographicSize;
    // With size 5 on 1280 x 720, h is 10 and the width 17.78, so viewport (1, 1) lies 8.89 right
    // of the camera and 5 above it. z passes through as depth in the camera's frame.
    const Vector3 local{(viewport.x - 0.5f) * h * aspect(), (viewport.y - 0.5f) * h, viewport.z};
    return cameraToWorld.MultiplyPoint(local);
}

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = cameraToWorld.Inverse().MultiplyPoint(world);
    const float h = 2 * orthographicSize;
    return {local.x / (h * aspect()) + 0.5f, local.y / h + 0.5f, local.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 viewport{(screen.x - pixelRect.x) / pixelRect.width, (screen.y - pixelRect.y) / pixelRect.height,
                           screen.z};
    return ViewportToWorldPoint(viewport);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

CameraView::Affine CameraView::WorldToTargetPixels() const {
    // Viewport scale: world units of the camera's local frame to pixels.
    const float sx = pixelRect.width / (2 * orthographicSize * aspect());
    // 720 pixels over 10 units gives 72 pixels a unit; sx comes to the same, since aspect() is the
    // rectangle's own width over height.
    const float sy = pixelRect.height / (2 * orthographicSize);
    // The map takes no world z, which loses nothing while the camera turns about the z axis only.
    const Matrix4x4 toLocal = cameraToWorld.Inverse();
    const float cx = pixelRect.x + pixelRect.width / 2;
    // pixelRect counts from the bottom and the result from the top: a rectangle over the lower 360
    // rows of a 720 high target has its centre at 720 - 180 = 540.
    const float cy = float(targetHeight) - (pixelRect.y + pixelRect.height / 2);
    // pixel x = cx + sx * local.x ; pixel y = cy - sy * local.y
    return {sx * toLocal.at(0, 0),  sx * toLocal.at(0, 1),  cx + sx * toLocal.at(0, 3),
            -sy * toLocal.at(1, 0), -sy * toLocal.at(1, 1), cy - sy * toLocal.at(1, 3)};
}

Rect CameraView::WorldBounds() const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed because a turned camera can have its extremes at any of them: a
    // 10 x 10 view turned by 45 degrees has bounds 14.14 wide.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}}) {
        const Vector3 w = ViewportToWorldPoint({corner.x, corner.y, 0});
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
