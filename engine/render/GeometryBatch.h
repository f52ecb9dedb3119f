#pragma once
// Gathers world-space triangles into pixel-space SDL vertices and hands them
// to SDL_RenderGeometry, one call for each run of triangles that share a
// texture and blending. What SDL's software drawer does slowly is avoided:
// - meshes wholly outside the view are not sent;
// - runs of opaque flat triangles are drawn unblended (the same pixels);
// - an upright rectangle of one colour is filled as a rectangle, and an
//   upright textured one is copied, never walked as triangles;
// - a turned textured rectangle samples no closer than half a texel to the
//   texture's edge, which SDL's triangle drawer would read past.
#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "engine/render/TurnedTextures.h"
#include "engine/render/CameraView.h"
#include "engine/render/Geometry.h"

namespace engine {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer), turned_(renderer) {}

    // Triangles of one colour that tile their bounding box exactly (a rectangle
    // shape, a tint over the screen): `quad` gets that box as one quad, which is
    // drawn upright as a single filled rectangle.
    static bool AsFlatQuad(const MeshData& mesh, MeshData& quad);

    // Where drawing lands this view, in target pixels (SDL's rows); nothing outside it is sent.
    void SetView(const SDL_Rect& view) { view_ = view; }
    // `toPixels` takes world points to target pixels; `texture` may be null.
    // An upright rectangle of an opaque texture, untinted by alpha, is copied unblended.
    // A turned quad of `source` (the texture's pixels, when they are what is drawn)
    // is copied upright from a turned copy kept in TurnedTextures.
    void Add(const MeshData& mesh, SDL_Texture* texture, const CameraView::Affine& toPixels,
             bool opaqueTexture = false, const Texture* source = nullptr);
    // A part of a texture (texture coordinates, SDL's rows) with its corners
    // (top left, top right, bottom right, bottom left) at these pixels. An
    // opaque part is copied unblended where it stays upright and untinted by alpha.
    void AddTexture(SDL_Texture* texture, const SDL_FRect& part, const std::array<Vector2, 4>& corners, Color tint,
                    bool opaque);
    void Flush();
    // Call once a frame.
    void EndFrame() { turned_.EndFrame(); }
    const TurnedTextures& turned() const { return turned_; }

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    // Triangles drawn blended: the figure that costs most in software.
    int blendedTriangles() const { return blendedTriangles_; }
    void ResetCounts() { drawCalls_ = triangles_ = blendedTriangles_ = 0; }

private:
    struct Quad {
        std::array<SDL_Vertex, 4> corners;
        bool opaque = false;  // a textured quad whose texels are all opaque
    };
    // The longest side of a cell a turned texture is drawn in, in pixels.
    static constexpr float kTurnedCell = 96;

    bool Seen(const SDL_Vertex* vertices, size_t count) const;
    void AddTurned(SDL_Texture* texture, const Quad& quad);
    // True when the quad was drawn as a rectangle.
    bool DrawUpright(const Quad& quad, SDL_Texture* texture);
    // True when the turned quad was copied from an upright copy of its picture.
    bool DrawTurnedCopy(const Quad& quad, const Texture& source);
    void FillRect(const SDL_FRect& r, SDL_Color c);
    void CopyRect(SDL_Texture* texture, const Quad& quad, const SDL_FRect& r);
    void Queue(const SDL_Vertex* vertices, size_t count, const int* indices, size_t indexCount,
               SDL_Texture* texture, bool opaque);

    SDL_Renderer* renderer_;
    TurnedTextures turned_;
    SDL_Rect view_{0, 0, 1 << 20, 1 << 20};
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> grid_;
    std::vector<int> gridIndices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int blendedTriangles_ = 0;
};

}  // namespace engine
