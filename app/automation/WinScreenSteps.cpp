#include "app/automation/WinScreenSteps.h"

#include <fmt/format.h>

#include <string>

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "game/core/GameApp.h"
#include "game/games/MiniGameComm.h"
#include "game/ui/StoryGameWinuiCon.h"

namespace automation {
namespace {

// The award plays before its tap area shows, 4 s.
constexpr double kWinScreenSeconds = 10;

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

bool TapAreaShown(Game::GameApp& app) {
    std::string error;
    engine::GameObject* area = GameQueries::ListedObject(app.framework(), Game::MiniGameComm::kWinScreen,
                                                         Game::StoryGameWinuiCon::kClickCheck, error);
    return area && area->activeInHierarchy();
}

}  // namespace

bool WinScreenShown(Game::GameApp& app) {
    return GameQueries::IsFormVisible(app.framework(), Game::MiniGameComm::kWinScreen);
}

std::vector<PlayStep> WinScreenSteps() {
    return {
        {.title = "wait for the win screen's tap area",
         .applies = WinScreenShown,
         .until = [](Game::GameApp& app) { return DoneWhen(TapAreaShown(app)); },
         .timeoutSeconds = kWinScreenSeconds},
        {.title = "tap the win screen away",
         .applies = WinScreenShown,
         .commands = {fmt::format("tap {}#{}", Game::MiniGameComm::kWinScreen, int(Game::StoryGameWinuiCon::kClickCheck))},
         .until = [](Game::GameApp& app) { return DoneWhen(!WinScreenShown(app)); },
         .timeoutSeconds = kWinScreenSeconds},
    };
}

}  // namespace automation
