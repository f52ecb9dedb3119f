#pragma once
// Base of everything drawn on a UI canvas (images, texts, UI skeletons). Drawn
// by its material's render queue, then canvas sorting order, then hierarchy
// order; hit by the UI raycaster when it is a raycast target.
#include <memory>
#include <vector>

#include "engine/core/Colored.h"
#include "engine/core/Component.h"
#include "engine/render/Geometry.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/MeshPiece.h"

namespace engine {

class Texture;
class Canvas;
class RectTransform;

class Graphic : public Component, public Colored {
public:
    Color color() const override { return color_; }
    void set_color(Color c) override { color_ = c; }
    bool raycastTarget = true;

    // Triangles in the RectTransform's local space (canvas units) and their texture.
    virtual bool BuildUIMesh(MeshData& out, const Texture*& texture) = 0;
    // The same picture as pieces that do not change, appended in the
    // RectTransform's local space (see Renderer::BuildWorldPieces).
    virtual bool BuildUIPieces(std::vector<MeshPiece>& out) { return false; }
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // As on world renderers: material() is this graphic's own copy.
    Material* material() const { return material_.instance(); }
    void set_material(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    const Material& drawingMaterial() const { return material_.effective(); }

    void Reflect(FieldVisitor& v) override;

protected:
    Graphic() = default;
    // A copy shares the material until it asks for its own.
    void CopyUnreflected(const Component& original) override;
    Color color_ = Color::white();

private:
    MaterialSlot material_;
};

}  // namespace engine
