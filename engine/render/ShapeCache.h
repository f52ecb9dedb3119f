#pragma once
// Pictures that do not change (MeshPiece), kept as textures of one renderer at
// the size and turn they show on its target, so that every one is copied
// upright (SDL's software renderer copies upright rectangles many times faster
// than it walks turned triangles). A picture is filled again when it shows
// more than a step away from every kept one (in scale, or a smaller step in its
// turn); once it has rested for a few frames it gets a texture of exactly that
// size and turn, so a still picture is copied pixel for pixel.
// Where it lies between two pixels is filled in too, so that a picture at
// rest has its edges on the same pixels as its triangles; a moving one is
// drawn at the nearest whole pixel until it is filled again.
// Opacity is filled in the same way: each part of a half-faded picture is
// seen through the parts over it, as when its triangles were drawn one by one.
// A picture much larger than the view (a wide background) keeps only the part
// around what the view shows, filled again when the view leaves it.
// Textures nobody drew for a while go, and the whole stays within a memory bound.
#include <SDL2/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/CoverageParts.h"
#include "engine/render/MeshPiece.h"

namespace engine {

class ShapeCache {
public:
    // A step in scale, as a share of the kept texture's scale.
    static constexpr float kScaleStep = 1.0f / 32;
    // A step in a turned picture's size or turn (about half a degree), as a share of its scale.
    static constexpr float kTurnStep = 1.0f / 128;
    // Textures kept of one picture; a picture that keeps turning replaces its oldest.
    static constexpr size_t kRastersPerPicture = 8;
    // Pixels filled in a frame before pictures that already have a texture
    // near enough to show (at another scale, a turn a few steps away or
    // another fade) wait for a later frame, so that a scene zooming or
    // fading many pictures at once spreads their fills over several frames.
    // A picture with nothing to show yet is always filled.
    static constexpr size_t kFillBudgetPixels = size_t(1280) * 720;
    static constexpr float kStandInTurnShare = 8 * kTurnStep;
    // Frames a picture shows the same way before it is filled exactly so.
    static constexpr int kRestFrames = 8;
    static constexpr int kKeepFrames = 120;
    static constexpr size_t kMemoryBound = size_t(40) << 20;  // bytes of texture
    static constexpr int kMaxSide = 4096;
    // A picture of more than this many views' pixels keeps only a window round the view,
    // reaching this far past its edges.
    static constexpr int kWindowedViews = 2;
    static constexpr int kWindowMargin = 256;
    // A picture of more pixels than this is not filled again to move it by part of a pixel.
    static constexpr size_t kRefillShiftedPixels = 256 * 256;
    // The fill buffer is kept between fills up to this size.
    static constexpr size_t kKeptFillBytes = size_t(4) << 20;

    explicit ShapeCache(SDL_Renderer* renderer);
    ~ShapeCache() { Clear(); }
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Side of the tiles a texture is cut into for copying (CoverageParts).
    static constexpr int kTile = 64;

    struct Part {
        // Of the texture (texture coordinates, SDL's rows), and whether every
        // pixel of it is opaque: then it needs no blending.
        SDL_FRect uv{0, 0, 1, 1};
        bool opaque = false;
        // Its corners in target pixels: top left, top right, bottom right, bottom left.
        std::array<Vector2, 4> corners;
    };
    struct Drawn {
        SDL_Texture* texture = nullptr;
        float opacity = 1;  // filled into the texture; draw it with the rest
        std::vector<Part> parts;
        const MeshData* rectangle = nullptr;  // Rectangle: one quad in the piece's local units
    };
    enum class Outcome { Drawn, Unseen, TooLarge, Rectangle };
    // Where and as what texture the piece shows. Unseen: nothing of it falls
    // inside `view` (target pixels, SDL's rows). TooLarge (or with no owner):
    // draw its triangles. Rectangle: a flat-coloured rectangle (a tint over
    // the screen), never kept as a texture but filled as `out.rectangle`.
    Outcome Get(const MeshPiece& piece, float opacity, const CameraView::Affine& toPixels, const SDL_Rect& view,
                Drawn& out);

    // Call once a frame.
    void EndFrame();
    void Clear();
    size_t textures() const;
    size_t bytes() const { return bytes_; }

private:
    // Local units to texture pixels: x' = a x + b y, y' = d x + e y (signed: mirrored pictures stay mirrored).
    struct Linear {
        float a = 0, b = 0, d = 0, e = 0;
        bool turned() const { return b != 0 || d != 0; }
        float norm() const;  // the larger of its columns' lengths
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y, d * p.x + e * p.y}; }
        Vector2 Inverse(Vector2 p) const;
        // Every entry within `share` of the norm of this one.
        bool Near(const Linear& other, float share) const;
        // The largest difference of an entry, as a share of the norm of this one.
        float Distance(const Linear& other) const;
    };
    struct Raster {
        SDL_Texture* texture = nullptr;
        Linear linear;                 // texture pixels per local unit
        float opacity = 1;             // every part's alpha multiplied by it
        Vector2 phase;                 // where the target's pixel grid falls, 0..1
        Vector2 origin;                // pixel of the local origin in the whole picture
        int left = 0, top = 0;         // where the texture lies in the whole picture
        int width = 0, height = 0;     // of the texture
        bool windowed = false;         // the texture holds only part of the picture
        int wholeWidth = 0, wholeHeight = 0;
        std::vector<CoveragePart> parts;  // what is copied, and how
        int64_t made = 0, lastUsed = 0;
    };
    struct Picture {
        std::weak_ptr<const void> owner;
        Rect bounds;  // local units
        bool flat = false;  // a flat-coloured rectangle, drawn as `quad`
        MeshData quad;
        std::vector<Raster> rasters;
        // How it was last asked for, and since when the same way.
        Linear linear;
        float opacity = 0;
        Vector2 phase;
        int64_t restingSince = 0;
    };

    Picture& PictureOf(const MeshPiece& piece);
    struct Wanted {
        Linear linear;
        float opacity;
        Vector2 phase;
        CameraView::Affine toPixels;  // the piece's local units to target pixels
        SDL_Rect view;
    };
    // Whether the picture has been asked for this way for kRestFrames frames.
    bool Resting(Picture& picture, const Wanted& wanted);
    // Null when the picture should be filled anew; `standIn` then gets the
    // kept texture closest to what is wanted that may show meanwhile, if any.
    Raster* Find(Picture& picture, const Wanted& wanted, Raster*& standIn);
    Raster* Make(const MeshPiece& piece, Picture& picture, const Wanted& wanted);
    // Where the texture's corners land: a kept turn close to the wanted one is
    // still copied upright, round the picture's middle.
    static std::array<Vector2, 4> Corners(const Raster& r, const Picture& picture, const Wanted& wanted,
                                          const SDL_Rect& part);
    // Drops the picture's least recently drawn textures, leaving room for one more within kRastersPerPicture.
    void MakeRoom(Picture& picture);
    // Fills pixels_ with the piece as `r` holds it.
    void Fill(const MeshPiece& piece, const Raster& r);
    // Makes pixels_ the texture of `r` and keeps it with the picture; null when it cannot be made.
    Raster* Upload(Picture& picture, Raster r);
    // Whether the part of the picture the view shows lies inside the texture.
    static bool Covers(const Raster& r, const Wanted& wanted);
    void Drop(Raster& r);
    void KeepWithinBound();

    SDL_Renderer* renderer_;
    bool wholePixelCorners_ = false;  // the renderer puts triangle corners on whole pixels
    std::unordered_map<const MeshData*, Picture> pictures_;
    std::vector<uint8_t> pixels_;
    size_t bytes_ = 0;
    int64_t frame_ = 0;
    size_t filledThisFrame_ = 0;
};

}  // namespace engine
