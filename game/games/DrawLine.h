#pragma once
// A free-hand red line that follows the finger over the scene's colliders: a
// press on a collider starts a line, and every frame the finger is held over
// a collider adds a point. An older companion of the tracing engine; a scene
// that carries it runs it by itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Game {

class DrawLine : public engine::Component {
public:
    STORY_COMPONENT(DrawLine)
    DrawLine() = default;

    static constexpr float kWidth = 0.2f;

    engine::WeakRef<engine::GameObject> target;  // template of the line
    engine::WeakRef<engine::GameObject> clone;   // the line being drawn
    engine::WeakRef<engine::LineRenderer> line;
    int i_index = 0;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void StartLine(engine::Vector3 at);
    void AddPoint(engine::Vector3 at);
};

}  // namespace Game
