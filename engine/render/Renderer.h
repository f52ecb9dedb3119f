#pragma once
// Base of everything drawn in the world: sorted by sorting layer, then sorting
// order, then farther z first.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"

namespace engine {

class Texture;
class Material;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The triangles to draw this frame in world space, and their texture (null
    // for flat colour). False when there is nothing to draw.
    virtual bool BuildWorldMesh(MeshData& out, const Texture*& texture) = 0;
    // World-space bounds of what is drawn (hit tests of objects without a collider).
    virtual Rect WorldBounds();

    Material* material() const { return material_; }
    void set_material(Material* m) { material_ = m; }

    void Reflect(FieldVisitor& v) override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    Material* material_ = nullptr;  // null: "Sprites/Default"
};

// A component that can hand its picture to a MeshRenderer beside it (skeletons do).
class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Triangles in the object's local space, and their texture (may be null).
    virtual bool BuildLocalMesh(MeshData& out, const Texture*& texture) = 0;
};

// Draws the first MeshSource component on its object.
class MeshRenderer : public Renderer {
public:
    STORY_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    bool BuildWorldMesh(MeshData& out, const Texture*& texture) override;

protected:
    MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
