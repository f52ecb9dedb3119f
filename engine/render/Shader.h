#pragma once
// What a material does to the triangles it draws. SDL draws flat or textured
// triangles only, so every shader works on the mesh before it is drawn:
// recolouring it, choosing a variant of its texture, or reshaping it.
// Shaders are found by name; the ones the game names are built in.
#include <string>
#include <string_view>

#include "engine/render/DrawItem.h"

namespace engine {

class Material;

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    virtual ~Shader() = default;
    const std::string& name() const { return name_; }

    // Null (with a warning) for a name no shader has.
    static const Shader* Find(std::string_view name);
    // "Sprites/Default": the picture as it is, tinted by the material colour.
    static const Shader& Default();

    virtual void Apply(const Material& material, DrawItem& item) const;

private:
    std::string name_;
};

}  // namespace engine
