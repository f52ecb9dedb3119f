/*
 * Works out the orthographic size from the screen's aspect and, at Start, writes it to the camera
 * and to the shared statics that gameCamera() and ScaleVal() read.
 */
#include "game/story/GameCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Game {

STORY_REGISTER_COMPONENT(GameCamera);

float GameCamera::scaleval = 1.01f;
engine::WeakRef<GameCamera> GameCamera::_gameCamera;

float GameCamera::FittedSize(float screenAspect, float visibleWidth) {
    constexpr float kLargest = 7.5f;
    constexpr float kSmallestFitted = 5.5f;
    // Half the height that shows visibleWidth across: at 16:9 the default 21.945 gives about 6.17,
    // at 4:3 about 8.23, which is cut to 7.5, and at 2:1 about 5.49, which falls back to 5.
    const float size = visibleWidth / screenAspect * 0.5f;
    if (size > kLargest) return kLargest;
    if (size < kSmallestFitted) return kDesignSize;
    return size;
}

float GameCamera::FittedSize() { return FittedSize(engine::Screen::aspect()); }

float GameCamera::CloseUpSize(float framedSize, float screenAspect) {
    constexpr float kFramedAspect = 16.0f / 9;
    if (screenAspect <= 0 || screenAspect >= kFramedAspect) return framedSize;
    // A size of 3 becomes 4 on a 4:3 screen: size 3 at 16:9 and size 4 at 4:3 both show about
    // 10.67 units across.
    return framedSize * kFramedAspect / screenAspect;
}

void GameCamera::Start() {
    _gameCamera = this;
    orthographicSize = FittedSize(engine::Screen::aspect(), vaildWidth);
    scaleval = orthographicSize - kDesignSize;
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("GameCamera on '{}': the object has no camera to fit", gameObject()->name());
        return;
    }
    camera->orthographicSize = orthographicSize;
}

void GameCamera::Reflect(engine::FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("vaildWidth", vaildWidth);
}

}  // namespace Game
