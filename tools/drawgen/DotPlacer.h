#pragma once
// Lays the dots of one outline, as the tracing engine needs them: dot 0 and
// every corner are anchors; each edge between corners gets evenly spaced path
// dots and, when long, extra anchors, so that no stretch holds more than
// `maxStretch` steps and every stretch has a path dot. The last anchor must lie
// more than 15 dots from dot 0, or the closing stretch could never be told
// from the first one; short outlines get closer dots until it does.
#include <vector>

#include "tools/drawgen/Outline.h"

namespace drawgen {

struct Dot {
    Vector2 at;
    bool anchor = false;
};

struct DotSpacing {
    float spacing = 30;   // canvas units between neighbouring dots, at most
    int maxStretch = 7;   // steps from one anchor to the next, at most (15 at the very most)
};

class DotPlacer {
public:
    // The engine's limit on the steps between anchors, and round the end.
    static constexpr int kEngineSpan = 15;

    // Throws std::runtime_error naming `where` when no spacing meets the rules.
    static std::vector<Dot> Place(const Outline& outline, DotSpacing spacing, const std::string& where);

private:
    static std::vector<Dot> PlaceAt(const Outline& outline, float spacing, int maxStretch);
    static int LastAnchor(const std::vector<Dot>& dots);
};

}  // namespace drawgen
