#pragma once
// Triangles ready to draw: what vector shapes, skeleton attachments, sprites
// and lines turn into before the renderer hands them to SDL.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vector2 position;  // in the space of whoever built the mesh (local, then world)
    Color color;
    Vector2 uv;        // texture coordinates; ignored for untextured meshes
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() { vertices.clear(); indices.clear(); }
    // Appends `other`, shifting its indices.
    void Append(const MeshData& other);
    // Moves every vertex through `m` and multiplies every colour by `tint`.
    void Transform(const Matrix4x4& m, Color tint = Color::white());
    // Appends a rectangle as two triangles; `uv` is the texture part it shows.
    void AddQuad(Rect r, Color c = Color::white(), Rect uv = {0, 0, 1, 1});
    // The smallest rectangle around every vertex; empty when there are none.
    Rect Bounds() const;
};

}  // namespace engine
