#pragma once
// The self-playing player's steps through chapter E's shape doors: into the
// game, each of its two plays played by dragging every character to the door
// of its shape (in the first play, the first character to a wrong door
// before), the win screen tapped away after each, and back to chapter E's story.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> ChapterEGameSteps();

}  // namespace automation
