/*
 * Runs a tween on currentValue and copies that value into the sprite's material on each Update, so
 * Setval never touches the material itself.
 */
#include "game/story/MaskComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game {

STORY_REGISTER_COMPONENT(MaskComponent);

void MaskComponent::Start() { RememberMaterial(); }

void MaskComponent::RememberMaterial() {
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    _material = sprite ? sprite->material() : nullptr;
}

void MaskComponent::Setval(float start, float end, float times, std::function<void()> action) {
    currentValue = start;
    _state = true;
    engine::Tween::To(
        this, [this] { return currentValue; }, [this](float value) { currentValue = value; }, end, times)
        .OnComplete([this, action = std::move(action)] {
            // Cleared before the action, so an action that calls Setval again leaves _state true
            // for the new run.
            _state = false;
            if (action) action();
        });
}

void MaskComponent::Update() {
    // A sprite missing at Start is looked for again, but only while a tween runs.
    if (_state && !_material) RememberMaterial();
    if (_material) _material->SetFloat("_Radius", currentValue);
}

void MaskComponent::Reflect(engine::FieldVisitor& v) { v.Field("currentValue", currentValue); }

}  // namespace Game
