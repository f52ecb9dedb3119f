#pragma once
// A kept picture split for copying: SDL's software renderer blends a texel
// several times slower than it copies one, and a large picture is mostly
// either solid or empty. The picture is cut into square tiles; runs of tiles
// that are all opaque are copied unblended, runs that hold see-through texels
// are blended, and empty tiles are not drawn at all. Rows of tiles cut the
// same way are joined, so a wholly opaque picture stays one copy.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct CoveragePart {
    SDL_Rect texels;
    bool opaque = false;
};

// `pixels`: width x height, four bytes a texel with alpha last, top row first.
std::vector<CoveragePart> SplitByCoverage(const uint8_t* pixels, int width, int height, int tile);

}  // namespace engine
