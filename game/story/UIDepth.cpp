/*
 * Gives what an object draws a material copy of its own, with `order` as its render queue. Start
 * picks the path by isUI: the one graphic on the object, or the renderers on it and its children.
 */
#include "game/story/UIDepth.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game {

STORY_REGISTER_COMPONENT(UIDepth);

namespace {
std::shared_ptr<engine::Material> CopyInQueue(const engine::Material& material, int queue) {
    auto copy = std::make_shared<engine::Material>(material);
    copy->set_renderQueue(queue);
    return copy;
}
}  // namespace

// The choice is made once, so changing order or isUI afterwards has no effect, and renderers added
// later keep their own queue.
void UIDepth::Start() {
    if (isUI) ApplyToGraphic();
    else ApplyToRenderers();
}

void UIDepth::ApplyToGraphic() {
    auto* graphic = gameObject()->GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Warning("UIDepth on '{}': no UI graphic to draw in queue {}", gameObject()->name(), order);
        return;
    }
    graphic->set_material(CopyInQueue(graphic->drawingMaterial(), order));
}

// Inactive children too, so a part of the effect shown later draws in the same queue.
void UIDepth::ApplyToRenderers() {
    const auto renderers = gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    if (renderers.empty())
        engine::Log::Warning("UIDepth on '{}': no renderer to draw in queue {}", gameObject()->name(), order);
    // Copies the material each renderer draws with now, so later changes to the shared material do
    // not reach it.
    for (engine::Renderer* renderer : renderers)
        renderer->set_material(CopyInQueue(renderer->drawingMaterial(), order));
}

// Start reads both fields, so they must be filled in before it runs.
void UIDepth::Reflect(engine::FieldVisitor& v) {
    v.Field("order", order);
    v.Field("isUI", isUI);
}

}  // namespace Game
