#pragma once
// What a material does to the triangles it draws. SDL draws flat or textured
// triangles only, so every shader works on the mesh before it is drawn:
// recolouring it, choosing a variant of its texture, or reshaping it.
// Shaders are found by name; the ones the game names are built in. Each has
// a render queue, the first key of the drawing order (see Material).
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/DrawItem.h"

namespace engine {

class Material;

class Shader {
public:
    // Pictures with soft edges blend over what is already drawn, so every
    // built-in shader draws in the transparent queue.
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kMaxQueue = 5000;

    explicit Shader(std::string name, int renderQueue = kTransparentQueue)
        : name_(std::move(name)), renderQueue_(renderQueue) {}
    virtual ~Shader() = default;
    const std::string& name() const { return name_; }
    // The queue of materials that set none of their own.
    int renderQueue() const { return renderQueue_; }

    // Null (with a warning) for a name no shader has.
    static const Shader* Find(std::string_view name);
    // "Sprites/Default": the picture as it is, tinted by the material colour.
    static const Shader& Default();

    virtual void Apply(const Material& material, DrawItem& item) const;
    // True when Apply only multiplies every colour by the material's: such a
    // shader may draw a kept picture tinted instead of its triangles.
    virtual bool onlyTints() const { return true; }

private:
    std::string name_;
    int renderQueue_;
};

}  // namespace engine
