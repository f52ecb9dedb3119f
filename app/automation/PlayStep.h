#pragma once
// One step of the self-playing player: what it does, what it waits for, and
// what it expects to find once it is done.
#include <functional>
#include <string>
#include <vector>

namespace Game {
class GameApp;
}

namespace automation {

enum class StepState {
    Waiting,  // time goes on
    Done,     // the next step follows
    Stop,     // the game goes no further: the play ends here, and well
};

struct PlayStep {
    std::string title{};
    // When set and false as the step begins, the step is passed over.
    std::function<bool(Game::GameApp&)> applies{};
    // Protocol lines sent when the step begins; an error answer fails the play.
    std::vector<std::string> commands{};
    // Asked before every frame until it answers Done or Stop.
    std::function<StepState(Game::GameApp&)> until{};
    // Asked once the step is done: empty when the game is as the play expects
    // it there, else what is not (the play then fails).
    std::function<std::string(Game::GameApp&)> check{};
    // Seconds of the device's clock the wait may take before the play fails.
    double timeoutSeconds = 10;
    // Said when the step stops the play.
    std::string stopNote{};
};

}  // namespace automation
