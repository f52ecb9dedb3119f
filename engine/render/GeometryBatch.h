#pragma once
// Gathers world-space triangles into pixel-space SDL vertices and hands them
// to SDL_RenderGeometry, one call for each run of triangles that share a texture.
#include <SDL2/SDL.h>

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Geometry.h"

namespace engine {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `toPixels` takes world points to target pixels; `texture` may be null.
    void Add(const MeshData& mesh, SDL_Texture* texture, const CameraView::Affine& toPixels);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void ResetCounts() { drawCalls_ = triangles_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
