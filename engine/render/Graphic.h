#pragma once
// Base of everything drawn on a UI canvas (images, texts, UI skeletons). Drawn
// by canvas sorting order, then hierarchy order; hit by the UI raycaster when
// it is a raycast target.
#include "engine/core/Colored.h"
#include "engine/core/Component.h"
#include "engine/render/Geometry.h"

namespace engine {

class Texture;
class Material;
class Canvas;
class RectTransform;

class Graphic : public Component, public Colored {
public:
    Color color() const override { return color_; }
    void set_color(Color c) override { color_ = c; }
    bool raycastTarget = true;

    // Triangles in the RectTransform's local space (canvas units) and their texture.
    virtual bool BuildUIMesh(MeshData& out, const Texture*& texture) = 0;
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    Material* material() const { return material_; }
    void set_material(Material* m) { material_ = m; }

    void Reflect(FieldVisitor& v) override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Color color_ = Color::white();

private:
    Material* material_ = nullptr;
};

}  // namespace engine
