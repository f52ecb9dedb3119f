#pragma once
// Drives the circular mask over a scene: the radius lives here and is written
// into the mask sprite's material ("_Radius") every frame, so a tween of the
// radius shows at once and a restored scene picks the value up again.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Game {

class MaskComponent : public engine::Component {
public:
    STORY_COMPONENT(MaskComponent)
    MaskComponent() = default;

    float currentValue = 0;
    // A radius tween is running.
    bool _state = false;

    // The radius jumps to `start`, then runs to `end` over `times` seconds;
    // `action` (if any) is called once when it arrives.
    void Setval(float start, float end, float times, std::function<void()> action = {});

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    void RememberMaterial();

    engine::Material* _material = nullptr;
};

}  // namespace Game
