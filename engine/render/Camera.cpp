/*
 * Finds the main camera, turns a camera's settings into a CameraView and passes drawing on to the
 * engine's RenderSystem. The point conversions, aspect and pixel sizes each make a fresh view, so
 * nothing is cached and a change to the transform, target or screen size shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    // Tagged objects that are inactive or have no enabled Camera are passed over without ending
    // the search; the first one that passes wins.
    for (GameObject* go : Engine::Current().world().FindGameObjectsWithTag("MainCamera"))
        if (go->activeInHierarchy())
            if (auto* cam = go->GetComponent<Camera>(); cam && cam->enabled()) return cam;
    return nullptr;
}

CameraView Camera::view() const {
    const int targetW = targetTexture ? targetTexture->width() : Screen::width();
    const int targetH = targetTexture ? targetTexture->height() : Screen::height();
    CameraView v;
    // The scale is fixed at one, so a scaled object or parent does not zoom the view;
    // orthographicSize alone sets its height.
    v.cameraToWorld = Matrix4x4::TRS(transform()->position(), transform()->eulerAngles(), Vector3::one());
    v.orthographicSize = orthographicSize;
    // Fractions to pixels: a rect of {0.5, 0, 0.5, 1} on a 1280 x 720 target gives {640, 0, 640,
    // 720}.
    v.pixelRect = {rect.x * targetW, rect.y * targetH, rect.width * targetW, rect.height * targetH};
    v.targetHeight = targetH;
    return v;
}

float Camera::aspect() const { return view().aspect(); }
// Adding a half before the cut to int rounds to the nearest pixel: 426.67 gives 427.
int Camera::pixelWidth() const { return int(view().pixelRect.width + 0.5f); }
int Camera::pixelHeight() const { return int(view().pixelRect.height + 0.5f); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorldPoint(viewport); }
Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return view().WorldToViewportPoint(world); }

void Camera::Render() {
    RenderSystem* rs = Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
    if (!rs) {
        Log::Warning("Camera '{}' cannot render: the engine has no render system", name());
        return;
    }
    rs->RenderCamera(*this);
}

// `rect` and `targetTexture` are not listed, so prefab JSON does not carry them; code has to set
// them.
void Camera::Reflect(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
    v.Field("clearColor", clearColor);
    v.Field("depth", depth);
    v.Field("draws", draws);
}

STORY_REGISTER_COMPONENT(Camera);

}  // namespace engine
