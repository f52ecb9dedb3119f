/*
 * Cuts a picture into rectangles by its alpha, going down one row of tiles at a time. RowRuns
 * classes the tiles of a row and joins equal neighbours; SplitByCoverage then either stretches the
 * parts of the row above or starts new ones. The parts do not overlap, and together they hold
 * every texel whose alpha is not zero. `tile` must be above zero, or the loops would not advance.
 */
#include "engine/render/CoverageParts.h"

#include <algorithm>

namespace engine {

namespace {
enum class Coverage : uint8_t { Empty, Opaque, Mixed };

Coverage TileCoverage(const uint8_t* pixels, int width, const SDL_Rect& t) {
    bool anyDrawn = false, anySeeThrough = false;
    for (int y = t.y; y < t.y + t.h; ++y) {
        // The + 3 steps to the alpha byte; widening to size_t first keeps the offset of a large
        // picture from overflowing int.
        const uint8_t* alpha = pixels + (size_t(y) * size_t(width) + size_t(t.x)) * 4 + 3;
        for (int x = 0; x < t.w; ++x, alpha += 4) {
            anyDrawn = anyDrawn || *alpha != 0;
            anySeeThrough = anySeeThrough || *alpha != 255;
        }
        // Once both flags are set no later row can change the answer. A single texel of alpha 128
        // sets both.
        if (anyDrawn && anySeeThrough) return Coverage::Mixed;
    }
    return anyDrawn ? Coverage::Opaque : Coverage::Empty;
}

struct Run {
    int first, last;  // tiles across
    Coverage coverage;
    bool operator==(const Run&) const = default;
};

std::vector<Run> RowRuns(const uint8_t* pixels, int width, int height, int tile, int y) {
    std::vector<Run> runs;
    for (int x = 0, i = 0; x < width; x += tile, ++i) {
        const SDL_Rect t{x, y, std::min(tile, width - x), std::min(tile, height - y)};
        const Coverage c = TileCoverage(pixels, width, t);
        if (c == Coverage::Empty) continue;
        // Empty tiles leave no run, so the index check is what keeps opaque, empty, opaque as two
        // runs.
        if (!runs.empty() && runs.back().coverage == c && runs.back().last == i - 1) runs.back().last = i;
        else runs.push_back({i, i, c});
    }
    return runs;
}
}  // namespace

std::vector<CoveragePart> SplitByCoverage(const uint8_t* pixels, int width, int height, int tile) {
    std::vector<CoveragePart> parts;
    std::vector<Run> above;
    size_t aboveFirst = 0;  // where the parts of the row above begin
    for (int y = 0; y < height; y += tile) {
        const int rowHeight = std::min(tile, height - y);
        std::vector<Run> runs = RowRuns(pixels, width, height, tile, y);
        // An empty row fails this test and clears `above`, so equal rows with a gap between them
        // stay separate parts.
        if (!runs.empty() && runs == above) {
            for (size_t i = aboveFirst; i < parts.size(); ++i) parts[i].texels.h += rowHeight;
            continue;
        }
        aboveFirst = parts.size();
        for (const Run& r : runs) {
            const int x = r.first * tile;
            // The last tile may be cut: with width 100 and tile 32, a run over tiles 2 to 3 starts
            // at 64 and is 36 wide.
            parts.push_back({{x, y, std::min(width, (r.last + 1) * tile) - x, rowHeight}, r.coverage == Coverage::Opaque});
        }
        above = std::move(runs);
    }
    return parts;
}

}  // namespace engine
