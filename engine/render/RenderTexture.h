#pragma once
// An off-screen picture that a camera draws into (the photo, the loading
// curtain's snapshot). After each render its pixels are read back, so it can
// be read, encoded or drawn like any other texture.
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}
};

}  // namespace engine
