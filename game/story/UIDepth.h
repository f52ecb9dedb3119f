#pragma once
// Puts what an object draws into a render queue of its own. Queues decide the
// drawing order before sorting layers and orders, so a form's image can sit in
// front of or behind an effect that plays in it. Each renderer gets a material
// of its own: the effect's shared material, and everything else drawn with
// it, stays in its queue.
#include "engine/core/Component.h"

namespace Game {

class UIDepth : public engine::Component {
public:
    STORY_COMPONENT(UIDepth)
    UIDepth() = default;

    int order = 0;      // the render queue to draw in
    bool isUI = false;  // the object's UI graphic, not its renderers and their children's

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void ApplyToGraphic();
    void ApplyToRenderers();
};

}  // namespace Game
