#pragma once
// A picture that does not change from frame to frame (a shape sprite's
// triangles, a skeleton attachment's), with where and how tinted it is drawn
// this frame. The renderer keeps such pictures as textures at the size they
// show and draws each as one textured rectangle.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

struct MeshPiece {
    const MeshData* mesh = nullptr;     // local units; unchanged while `owner` lives
    std::shared_ptr<const void> owner;  // what holds the mesh
    Matrix4x4 transform;                // local to world (or canvas) space
    Color tint = Color::white();
};

}  // namespace engine
