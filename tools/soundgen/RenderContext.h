#pragma once
// What every layer renders into: the shared buffer, the recipe's seeded noise,
// and the musical end of the sound (a loop is cut there, without the tails of
// its last notes).
#include <algorithm>

#include "tools/soundgen/Noise.h"
#include "tools/soundgen/SoundBuffer.h"

namespace soundgen {

struct RenderContext {
    SoundBuffer& out;
    Noise& noise;
    double musicalEnd = 0;

    void ExtendMusicalEnd(double seconds) { musicalEnd = std::max(musicalEnd, seconds); }
};

}  // namespace soundgen
