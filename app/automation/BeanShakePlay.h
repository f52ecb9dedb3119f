#pragma once
// The self-playing player's steps through chapter C's bean game: into the
// game, each of its two plays shaken through with the protocol's shake until
// every bean has reached its last look, the win screen tapped away after
// each, and back to chapter C's story.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> ChapterCGameSteps();

}  // namespace automation
