#pragma once
// The self-playing player's steps through chapter D's windmill game: into the
// game, each of its two plays counted through and each windmill in turn
// blown at with the protocol's microphone (or its tap button tapped, without
// a microphone), the win screen tapped away after each, and back to chapter
// D's story.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> ChapterDGameSteps();

}  // namespace automation
