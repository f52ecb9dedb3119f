#pragma once
// Fills a mesh's triangles on the CPU into a straight-alpha picture, each laid
// over what is there the way the screen blends, so that drawing the picture
// once shows what drawing its triangles one by one would have shown.
// Pixels are sampled at their centres and an edge shared by two triangles
// belongs to one of them only, so seams inside a shape are neither doubled
// nor left open.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Geometry.h"

namespace engine {

struct RasterOptions {
    // Below this many pixels a picture is filled faster by one thread than by
    // waking the shared workers.
    static constexpr size_t kSharedFromPixels = 32 * 1024;

    // Every vertex first moves to the pixel corner at or above left of it, as
    // SDL's software renderer places them.
    bool wholePixelCorners = false;
    // Multiplies every vertex's alpha, as fading the mesh's colours would.
    float opacity = 1;
    // Bytes in the order B, G, R, A, as windows keep their pixels, rather than R, G, B, A.
    bool blueFirst = false;
    // The picture starts transparent, whatever it held.
    bool clear = false;
    // Pictures of at least this many pixels are filled by the shared workers, a band of rows each.
    size_t sharedFromPixels = kSharedFromPixels;
};

// `toPixels` takes mesh points to pixels of a `width` x `height` picture
// whose top row comes first in `rgba`, four bytes a pixel, which must already
// hold at least width x height pixels (transparent for a fresh picture,
// unless `options.clear`).
void RasterizeMesh(const MeshData& mesh, const CameraView::Affine& toPixels, int width, int height,
                   std::vector<uint8_t>& rgba, const RasterOptions& options = {});

}  // namespace engine
