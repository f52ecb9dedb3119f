#pragma once
// The self-playing player's way through the game, from a fresh install: the
// logo, the privacy notice, the start screen, the curtain, and on into the
// chapters as far as they exist.
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

std::vector<PlayStep> GamePlayScript();

}  // namespace automation
