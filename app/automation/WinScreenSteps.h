#pragma once
// The self-playing player at the win screen the mini-games open after a win:
// whether it shows, and the steps that wait for its tap area and tap it away.
// Both are passed over when the screen does not show (it could not open and
// the game went on at once).
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

bool WinScreenShown(Game::GameApp& app);
std::vector<PlayStep> WinScreenSteps();

}  // namespace automation
