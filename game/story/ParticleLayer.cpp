/*
 * At Awake, walks the effect's whole tree and gives the renderer found on each object, if it has a
 * material, the effect's sorting order and a private copy of that material.
 */
#include "game/story/ParticleLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Game {

STORY_REGISTER_COMPONENT(ParticleLayer);

void ParticleLayer::Awake() {
    m_transform = transform();
    m_matList.clear();
    MarkChildren(m_transform);
    // The object itself comes last, so its material, if it has one, ends the list.
    Mark(gameObject());
}

void ParticleLayer::MarkChildren(engine::Transform* parent) {
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        Mark(child->gameObject());
        MarkChildren(child);
    }
}

void ParticleLayer::Mark(engine::GameObject* obj) {
    auto* renderer = obj->GetComponent<engine::Renderer>();
    // A renderer without a material keeps its sorting order too.
    if (!renderer || !renderer->sharedMaterial()) return;
    renderer->sortingOrder = kEffectSortingOrder;
    auto copy = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    renderer->set_sharedMaterial(copy);
    m_matList.push_back(std::move(copy));
}

void ParticleLayer::Reflect(engine::FieldVisitor& v) {
    v.Field("tRenderer", tRenderer);
    v.Field("_layerSet", _layerSet);
}

}  // namespace Game
