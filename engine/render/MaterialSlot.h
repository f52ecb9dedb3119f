#pragma once
// The material of a renderer or UI graphic. Copies of a renderer (clones of a
// prefab) share its material until one of them asks for its own through
// instance(); a shader name in a prefab ("material": "Custom/Mask") gives the
// renderer a material of that shader, and "materialRenderQueue" its queue.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialSlot {
public:
    MaterialSlot() = default;
    MaterialSlot(const MaterialSlot& other) : material_(other.material_), owned_(false) {}
    MaterialSlot& operator=(const MaterialSlot& other);

    // This owner's own material, copied from the shared one the first time.
    Material* instance() const;
    // Null while the owner draws with the default material.
    Material* shared() const { return material_.get(); }
    void setShared(std::shared_ptr<Material> m);
    // What to draw with.
    const Material& effective() const;

    void Reflect(FieldVisitor& v, std::string_view fieldName);

private:
    mutable std::shared_ptr<Material> material_;
    mutable bool owned_ = false;
};

}  // namespace engine
