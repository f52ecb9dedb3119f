#pragma once
// The self-playing player's steps through chapter F's fruit game: into the
// game, each of its two plays played by tapping every piece at its chute's
// mark (in the first play, the first piece of the right chute is tapped
// early and left to fall away), the win screen tapped away after each, and
// back to chapter F's story.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> ChapterFGameSteps();

}  // namespace automation
