/*
 * Turns an outline into a list of dots by trial: Place asks PlaceAt for a full layout, lets
 * LastAnchor judge it, and tries again with dots a tenth closer until the last anchor sits past
 * index 15. PlaceAt treats each edge separately, so every edge begins with an anchor at step 0. No
 * state is kept between calls.
 */
#include "tools/drawgen/DotPlacer.h"

#include <cmath>
#include <stdexcept>

namespace drawgen {

namespace {
constexpr int kMinSteps = 2;        // a stretch needs a path dot between its anchors
constexpr float kShrink = 0.9f;     // closer dots for an outline too short to close
constexpr int kMaxAttempts = 40;
}  // namespace

std::vector<Dot> DotPlacer::Place(const Outline& outline, DotSpacing spacing, const std::string& where) {
    if (spacing.maxStretch < kMinSteps || spacing.maxStretch > kEngineSpan || spacing.spacing <= 0)
        throw std::runtime_error(where + ": \"maxStretch\" must be 2 to 15 and \"spacing\" positive");
    float step = spacing.spacing;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt, step *= kShrink) {
        std::vector<Dot> dots = PlaceAt(outline, step, spacing.maxStretch);
        if (LastAnchor(dots) > kEngineSpan) return dots;
    }
    throw std::runtime_error(where + ": no spacing puts the last anchor more than 15 dots from dot 0");
}

std::vector<Dot> DotPlacer::PlaceAt(const Outline& outline, float spacing, int maxStretch) {
    std::vector<Dot> dots;
    for (const Polyline& edge : outline.edges()) {
        const float length = Length(edge);
        const int steps = std::max(kMinSteps, int(std::lround(length / spacing)));
        // Rounds up, so that the average stretch stays within maxStretch: 10 steps with maxStretch
        // 7 give 2 stretches, with anchors at steps 0 and 5.
        const int stretches = (steps + maxStretch - 1) / maxStretch;
        int nextAnchor = 0, stretch = 0;
        // Stops before the edge's end, since the next edge, or dot 0, already supplies that point.
        for (int s = 0; s < steps; ++s) {
            const bool anchor = s == nextAnchor;
            if (anchor) nextAnchor = int(std::lround(float(++stretch) * float(steps) / float(stretches)));
            dots.push_back({PointAlong(edge, length * float(s) / float(steps)), anchor});
        }
    }
    return dots;
}

int DotPlacer::LastAnchor(const std::vector<Dot>& dots) {
    for (int i = int(dots.size()) - 1; i >= 0; --i)
        if (dots[size_t(i)].anchor) return i;
    return -1;
}

}  // namespace drawgen
