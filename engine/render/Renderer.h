#pragma once
// Base of everything drawn in the world: sorted by its material's render queue,
// then sorting layer, then sorting order, then farther z first.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/MeshPiece.h"

namespace engine {

class Texture;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The triangles to draw this frame in world space, and their texture (null
    // for flat colour). False when there is nothing to draw.
    virtual bool BuildWorldMesh(MeshData& out, const Texture*& texture) = 0;
    // The same picture as pieces that do not change (appended in world space),
    // which the renderer keeps as textures; false, with nothing appended, when
    // this renderer has none and draws through BuildWorldMesh.
    virtual bool BuildWorldPieces(std::vector<MeshPiece>& out) { return false; }
    // World-space bounds of what is drawn (hit tests of objects without a collider).
    virtual Rect WorldBounds();

    // This renderer's own material (made on first use from the shared one), as
    // scripts change it: material()->SetShader("Sprites/Gray").
    Material* material() const { return material_.instance(); }
    void set_material(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    // The material shared with its clones; null for the default one.
    Material* sharedMaterial() const { return material_.shared(); }
    void set_sharedMaterial(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    const Material& drawingMaterial() const { return material_.effective(); }

    void Reflect(FieldVisitor& v) override;

protected:
    Renderer() = default;
    // A copy shares the material until it asks for its own.
    void CopyUnreflected(const Component& original) override;

private:
    MaterialSlot material_;
};

// A component that can hand its picture to a MeshRenderer beside it (skeletons do).
class MeshSource {
public:
    virtual ~MeshSource() = default;
    // Triangles in the object's local space, and their texture (may be null).
    virtual bool BuildLocalMesh(MeshData& out, const Texture*& texture) = 0;
    // As Renderer::BuildWorldPieces, in the object's local space.
    virtual bool BuildLocalPieces(std::vector<MeshPiece>& out) { return false; }
};

// Draws the first MeshSource component on its object.
class MeshRenderer : public Renderer {
public:
    STORY_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
    bool BuildWorldMesh(MeshData& out, const Texture*& texture) override;
    bool BuildWorldPieces(std::vector<MeshPiece>& out) override;
};

}  // namespace engine
