#pragma once
// One thing to draw, in world space, as it travels from a renderer or UI
// graphic through its material's shader to the screen.
#include "engine/render/Geometry.h"

namespace engine {

class Texture;

struct DrawItem {
    MeshData mesh;                   // world space
    const Texture* texture = nullptr;  // null: flat colour
    bool grayTexture = false;        // draw the texture's grey version
};

}  // namespace engine
