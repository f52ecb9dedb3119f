#pragma once
// A texture shown as it is over a UI rectangle: photos, snapshots, drawings.
#include <memory>

#include "engine/render/Graphic.h"
#include "engine/render/Texture.h"

namespace engine {

class RawImage : public Graphic {
public:
    STORY_COMPONENT(RawImage)
    RawImage() = default;

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, in texture coordinates

    bool BuildUIMesh(MeshData& out, const Texture*& tex) override;

protected:
    // Nothing of a raw image is reflected: a copy shows the same part of the same texture.
    void CopyUnreflected(const Component& original) override;
};

}  // namespace engine
