#pragma once
// Draws a sprite at its object's place, tinted by its colour, optionally
// mirrored about its pivot.
#include <memory>

#include "engine/core/Colored.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSlot.h"

namespace engine {

class SpriteRenderer : public Renderer, public Colored {
public:
    STORY_COMPONENT(SpriteRenderer)
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_.get(); }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_.set(std::move(s)); }
    Color color() const override { return color_; }
    void set_color(Color c) override { color_ = c; }
    bool flipX = false;
    bool flipY = false;

    bool BuildWorldMesh(MeshData& out, const Texture*& texture) override;
    bool BuildWorldPieces(std::vector<MeshPiece>& out) override;
    void Reflect(FieldVisitor& v) override;

protected:
    // A copy shares the sprite, also one set by code.
    void CopyUnreflected(const Component& original) override;

private:
    Matrix4x4 SpriteToWorld() const;

    SpriteSlot sprite_;
    Color color_ = Color::white();
};

}  // namespace engine
