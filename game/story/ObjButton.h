#pragma once
// A sprite in the world used as a button: switched off it turns grey, so the
// child sees it cannot be pressed. Taps reach it through an
// EventTriggerListener on `obj()`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Game {

class ObjButton : public engine::Component {
public:
    STORY_COMPONENT(ObjButton)
    ObjButton() = default;

    bool enable() const { return _enable; }
    // True draws the sprite with "Sprites/Default", false with "Sprites/Gray".
    void set_enable(bool value);

    engine::GameObject* obj() const { return gameObject(); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    bool _enable = false;
};

}  // namespace Game
