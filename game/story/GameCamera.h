#pragma once
// Sits on the main camera and fits its orthographic size to the screen, so the
// scene's design width (21.945 world units) stays in view on every aspect:
// never above 7.5, and the design size 5 when the fit would come out below 5.5
// (a very wide screen keeps the picture as drawn).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Game {

class GameCamera : public engine::Component {
public:
    STORY_COMPONENT(GameCamera)
    GameCamera() = default;

    static constexpr float kDesignSize = 5;
    static constexpr float kDesignVisibleWidth = 21.945f;

    // The camera that started last; null before any has or once it is gone.
    static GameCamera* gameCamera() { return _gameCamera.get(); }
    // The fitted size for a screen of that aspect (width / height).
    static float FittedSize(float screenAspect, float visibleWidth = kDesignVisibleWidth);
    // The fitted size for the current screen.
    static float FittedSize();
    // A close-up framed on a 16:9 screen: on a narrower screen it widens to
    // keep that width, so what it frames (the storybook) is not cut at the sides.
    static float CloseUpSize(float framedSize, float screenAspect);

    // Fitted size minus 5 on both axes.
    static engine::Vector2 ScaleVal() { return {scaleval, scaleval}; }

    float orthographicSize = kDesignSize;
    float vaildWidth = kDesignVisibleWidth;
    // 1.01 until a camera starts.
    static float scaleval;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static engine::WeakRef<GameCamera> _gameCamera;
};

}  // namespace Game
