/*
 * Stores whether the button is on and swaps the sprite's shader to match; it holds back no taps,
 * so a click handler has to ask enable() itself.
 */
#include "game/story/ObjButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

STORY_REGISTER_COMPONENT(ObjButton);

void ObjButton::set_enable(bool value) {
    _enable = value;
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Log::Warning("ObjButton on '{}': no sprite to grey or restore", gameObject()->name());
        return;
    }
    sprite->material()->SetShader(value ? "Sprites/Default" : "Sprites/Gray");
}

void ObjButton::Reflect(engine::FieldVisitor& v) { v.Field("_enable", _enable); }

}  // namespace Game
