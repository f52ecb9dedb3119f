#include "engine/render/GeometryBatch.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
Uint8 Byte(float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

void GeometryBatch::Add(const MeshData& mesh, SDL_Texture* texture, const CameraView::Affine& toPixels) {
    if (mesh.indices.empty()) return;
    const int count = int(mesh.vertices.size());
    for (int i : mesh.indices)
        if (i < 0 || i >= count) {
            Log::Error("A mesh of {} vertices names vertex {}; it is not drawn", count, i);
            return;
        }
    if (texture != texture_) Flush();
    texture_ = texture;
    const int base = int(vertices_.size());
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = toPixels.Apply(v.position);
        vertices_.push_back({{p.x, p.y}, {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                             {v.uv.x, 1.0f - v.uv.y}});
    }
    for (int i : mesh.indices) indices_.push_back(base + i);
}

void GeometryBatch::Flush() {
    if (indices_.empty()) return;
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size())) != 0)
        Log::Error("Drawing failed: {}", SDL_GetError());
    ++drawCalls_;
    triangles_ += int(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
