#pragma once
// The engine demonstration's scene: a sunny garden under a rainbow, a bear and
// a chick that move, a balloon to tap (each tap earns a star) and a ball to
// drag, a caption in Chinese and English over it all, and a button that
// closes an iris over the bear and opens it again.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Text;
class World;
}  // namespace engine

class EngineDemoScene {
public:
    // Builds everything in `world`; the scene must outlive the world's frames.
    void Build(engine::World& world);

    // What a tap on each thing does; the pointer callbacks call these.
    void TapBalloon();
    void TapBear();
    void DragBall(engine::Vector2 screenPoint, engine::Camera* camera);
    void CloseIris();

    // Where things stand, for the scripted player of headless runs.
    engine::Vector3 balloonPosition() const;
    engine::Vector3 ballPosition() const;
    engine::Vector3 bearPosition() const;
    // The next button's centre in screen pixels.
    engine::Vector2 nextButtonScreenPoint() const;
    engine::Camera* mainCamera() const { return main_; }
    int stars() const { return stars_; }

private:
    void BuildCameras(engine::World& world);
    void BuildGarden(engine::World& world);
    void BuildRainbow(engine::World& world);
    void BuildFriends(engine::World& world);
    void BuildToys(engine::World& world);
    void BuildIris(engine::World& world);
    void BuildInterface(engine::World& world);

    engine::Camera* main_ = nullptr;
    engine::Camera* ui_ = nullptr;
    engine::GameObject* balloon_ = nullptr;
    engine::GameObject* ball_ = nullptr;
    engine::SkeletonAnimation* bear_ = nullptr;
    engine::SpriteRenderer* iris_ = nullptr;
    engine::GameObject* nextButton_ = nullptr;
    engine::Text* starText_ = nullptr;
    int stars_ = 0;
    bool irisBusy_ = false;
};
