/*
 * Lets several owners share one material until one asks for its own. Assignment and setShared mark
 * the slot as not owning, so the next instance() call makes a fresh copy, and effective() supplies
 * a plain material when the slot is empty.
 */
#include "engine/render/MaterialSlot.h"

#include "engine/render/Shader.h"

namespace engine {

MaterialSlot& MaterialSlot::operator=(const MaterialSlot& other) {
    material_ = other.material_;
    owned_ = false;
    return *this;
}

Material* MaterialSlot::instance() const {
    if (!owned_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        owned_ = true;
    }
    return material_.get();
}

void MaterialSlot::setShared(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    owned_ = false;
}

const Material& MaterialSlot::effective() const {
    static const Material fallback;
    return material_ ? *material_ : fallback;
}

void MaterialSlot::Reflect(FieldVisitor& v, std::string_view fieldName) {
    std::string shader = material_ ? material_->shaderName() : Shader::Default().name();
    const std::string before = shader;
    v.Field(fieldName, shader);
    if (shader != before) setShared(std::make_shared<Material>(shader));
    // Read after the shader may have changed, so the comparison below is against the new
    // material's queue.
    int queue = effective().renderQueue();
    const int queueBefore = queue;
    v.Field(std::string(fieldName) + "RenderQueue", queue);
    if (queue == queueBefore) return;
    // The queue is set on a copy because other slots may hold the same material.
    auto queued = std::make_shared<Material>(effective());
    queued->set_renderQueue(queue);
    setShared(std::move(queued));
}

}  // namespace engine
