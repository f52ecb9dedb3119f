#pragma once
// Fills a mesh's triangles on the CPU into a straight-alpha RGBA picture, each
// laid over what is there the way the screen blends, so that drawing the
// picture once shows what drawing its triangles one by one would have shown.
// Pixels are sampled at their centres and an edge shared by two triangles
// belongs to one of them only, so seams inside a shape are neither doubled
// nor left open.
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Geometry.h"

namespace engine {

// `toPixels` takes mesh points to pixels of a `width` x `height` picture
// whose top row comes first in `rgba`, four bytes a pixel, which must already
// hold width x height pixels (cleared to transparent for a fresh picture).
// With `wholePixelCorners` every vertex first moves to the pixel corner at or
// above left of it, as SDL's software renderer places them.
void RasterizeMesh(const MeshData& mesh, const CameraView::Affine& toPixels, int width, int height,
                   std::vector<uint8_t>& rgba, bool wholePixelCorners = false);

}  // namespace engine
