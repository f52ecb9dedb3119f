#pragma once
// Lifts an effect above the scene's sprites: every renderer of the effect
// draws at sorting order 3200, each with a material of its own, so changing
// one effect's look never touches another that shared its material.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Game {

class ParticleLayer : public engine::Component {
public:
    STORY_COMPONENT(ParticleLayer)
    ParticleLayer() = default;

    static constexpr int kEffectSortingOrder = 3200;

    engine::WeakRef<engine::GameObject> tRenderer;
    int _layerSet = 0;

    // The material copies this effect draws with.
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return m_matList; }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // Descendants depth first, each before its children.
    void MarkChildren(engine::Transform* parent);
    void Mark(engine::GameObject* obj);

    engine::Transform* m_transform = nullptr;
    std::vector<std::shared_ptr<engine::Material>> m_matList;
};

}  // namespace Game
