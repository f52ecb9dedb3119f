#pragma once
// A row of the PlotSounds table: a spoken line by id. Its columns are those of
// the Sounds table; the file lies in a folder per language.
#include "game/core/DRSounds.h"

namespace Game {

struct DRPlotSounds : DRSounds {};

}  // namespace Game
