/*
 * Draws a UI rectangle as one textured quad, and lets copies share the texture instead of
 * duplicating its pixels.
 */
#include "engine/render/RawImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

bool RawImage::BuildUIMesh(MeshData& out, const Texture*& tex) {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    out.Clear();
    out.AddQuad(r, color_, uvRect);
    // With no texture set this is null and the quad is drawn in flat colour.
    tex = texture.get();
    return true;
}

void RawImage::CopyUnreflected(const Component& original) {
    Graphic::CopyUnreflected(original);
    const auto& from = static_cast<const RawImage&>(original);
    texture = from.texture;
    uvRect = from.uvRect;
}

STORY_REGISTER_COMPONENT(RawImage);

}  // namespace engine
