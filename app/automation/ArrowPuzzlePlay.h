#pragma once
// The self-playing player's steps through chapter B's arrow puzzle: into the
// game, each of its two puzzles solved by a program planned from the map,
// the win screen tapped away after each, and back to chapter B's story.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> ChapterBGameSteps();

}  // namespace automation
