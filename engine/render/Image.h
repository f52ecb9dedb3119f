#pragma once
// A sprite (or a plain coloured box, without one) stretched over a UI
// rectangle. A filled image shows only part of itself: a bar that grows from
// one edge, or a clock wipe round its centre.
#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/SpriteSlot.h"

namespace engine {

class Image : public Graphic {
public:
    STORY_COMPONENT(Image)
    Image() = default;

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_.get(); }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_.set(std::move(s)); }
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
    // 1 right, 2 top, 3 left, where the wipe starts.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    bool BuildUIMesh(MeshData& out, const Texture*& texture) override;
    bool BuildUIPieces(std::vector<MeshPiece>& out) override;
    void Reflect(FieldVisitor& v) override;

protected:
    // A copy shares the sprite, also one set by code.
    void CopyUnreflected(const Component& original) override;

private:
    Rect DrawRect(Rect r) const;
    void Fill(MeshData& mesh, Rect r) const;

    SpriteSlot sprite_;
};

}  // namespace engine
