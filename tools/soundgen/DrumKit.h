#pragma once
// Synthesised percussion: kick, snare, hat, openhat, clap, tom, shaker, block.
#include <string>

#include "tools/soundgen/RenderContext.h"

namespace soundgen {

// Throws std::runtime_error for an unknown piece.
void RenderDrumHit(RenderContext& ctx, const std::string& piece, double start, double velocity);

}  // namespace soundgen
