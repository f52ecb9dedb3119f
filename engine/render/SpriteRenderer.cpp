/*
 * Gives the renderer its sprite in world space in one of two ways. BuildWorldMesh copies the mesh
 * and applies matrix and colour to the copy, while BuildWorldPieces, for vector sprites only,
 * passes on the address of the sprite's own mesh with matrix and colour beside it. Both return
 * false and leave their outputs alone when there is nothing to draw.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

Matrix4x4 SpriteRenderer::SpriteToWorld() const {
    // Standing on the right of the product, the flip acts first, in local space, so it mirrors
    // about the pivot however the object is turned.
    const Matrix4x4 flip = Matrix4x4::TRS({}, {}, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1});
    return transform()->localToWorldMatrix() * flip;
}

bool SpriteRenderer::BuildWorldMesh(MeshData& out, const Texture*& texture) {
    const auto& s = sprite();
    if (!s || s->mesh().indices.empty()) return false;
    out = s->mesh();
    texture = s->texture();
    out.Transform(SpriteToWorld(), color_);
    return true;
}

bool SpriteRenderer::BuildWorldPieces(std::vector<MeshPiece>& out) {
    const auto& s = sprite();
    if (!s || !s->isVector() || s->mesh().indices.empty()) return false;
    out.push_back({&s->mesh(), s, SpriteToWorld(), color_});
    return true;
}

void SpriteRenderer::CopyUnreflected(const Component& original) {
    Renderer::CopyUnreflected(original);
    // Copies the whole slot, including a source that has not been resolved yet.
    sprite_ = static_cast<const SpriteRenderer&>(original).sprite_;
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    sprite_.Reflect(v, "sprite");
    v.Field("color", color_);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
}

STORY_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace engine
