/*
 * Builds the whole step list for the windmill game before any of it runs, so the steps hold no
 * game pointer: their lambdas look the running scene up again at each call and read its counters.
 * A play's windmill count is only known once the game runs, so steps are laid out for the most
 * windmills possible and their applies tests drop the surplus. Within a play the order is
 * counting, the windmills in turn, the win, then the win screen.
 */
#include "app/automation/WindmillPlay.h"

#include <fmt/format.h>

#include <string>

#include "app/automation/WindmillQueries.h"
#include "app/automation/WinScreenSteps.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Dgame.h"

namespace automation {
namespace {

using Game::Scene_Dgame;

// The curtain, the longest request (9 s) and the 3 s after the windmills pop.
constexpr double kCountingSeconds = 30;
// The 2 s of spinning up, the 2 s of clearing and the room's hearing before the first.
constexpr double kTurnSeconds = 10;
// The last windmill's clearing and the win screen's load.
constexpr double kWinSeconds = 15;
// A blow as long as the longest frame the player runs at, so a frame's newest samples are loud.
constexpr const char* kBlow = "mic 0.8 1";

// A false condition means keep waiting, not failure; the step's timeoutSeconds bounds the wait.
StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

// Null while another scene shows, so callers test the result, or call Stands first, before reading
// a field.
Scene_Dgame* Running(Game::GameApp& app) { return WindmillQueries::Running(app.framework()); }

int PlaysStarted(Game::GameApp& app) {
    Scene_Dgame* game = Running(app);
    return game ? game->gamenums : 0;
}

// Windmill `n` stands in this play and has not spun yet.
bool Stands(Game::GameApp& app, int n) {
    // With NeedNums 3 and HasNums 1, windmills 2 and 3 stand: 1 has spun and 4 is not in this
    // play.
    Scene_Dgame* game = Running(app);
    return game && n <= game->NeedNums && game->HasNums < n;
}

// The count alone is not enough: while DoState is still set the step goes on waiting, even with
// HasNums already at n.
bool Spun(Game::GameApp& app, int n) {
    Scene_Dgame* game = Running(app);
    return game && game->HasNums >= n && !game->DoState;
}

// While windmill n stands, HasMicro lets exactly one of the blow and tap steps apply. The lambdas
// capture n by value because they outlive this call.
std::vector<PlayStep> WindmillSteps(int n) {
    return {
        {.title = fmt::format("wait for windmill {}'s turn", n),
         .applies = [n](Game::GameApp& app) { return Stands(app, n); },
         .until =
             [n](Game::GameApp& app) {
                 Scene_Dgame* game = Running(app);
                 if (!game) return StepState::Waiting;
                 // Windmill 2 waits for HasNums 1, and for the game to be ready to take the input
                 // that follows.
                 return DoneWhen(game->HasNums == n - 1 && !game->DoState &&
                                 (game->HasMicro ? game->Listening() : game->TapButtonShown()));
             },
         .timeoutSeconds = kTurnSeconds},
        {.title = fmt::format("blow at windmill {}", n),
         .applies = [n](Game::GameApp& app) { return Stands(app, n) && Running(app)->HasMicro; },
         .commands = {kBlow},
         .until = [n](Game::GameApp& app) { return DoneWhen(Spun(app, n)); },
         .timeoutSeconds = kTurnSeconds},
        {.title = fmt::format("tap the button for windmill {}", n),
         .applies = [n](Game::GameApp& app) { return Stands(app, n) && !Running(app)->HasMicro; },
         .commands = {"tap scene#" + std::to_string(int(Scene_Dgame::kTapBut))},
         .until = [n](Game::GameApp& app) { return DoneWhen(Spun(app, n)); },
         .timeoutSeconds = kTurnSeconds},
    };
}

std::vector<PlayStep> PlaySteps(int play) {
    const std::string p = std::to_string(play);
    std::vector<PlayStep> steps{
        {.title = "count the windmills of play " + p,
         .until =
             [play](Game::GameApp& app) {
                 Scene_Dgame* game = Running(app);
                 // Matching gamenums keeps a ready flag left from play 1 from passing for play 2.
                 return DoneWhen(game && game->gamenums == play && game->ready);
             },
         .timeoutSeconds = kCountingSeconds},
    };
    for (int n = 1; n <= Scene_Dgame::kMostWindmills; ++n)
        for (PlayStep& step : WindmillSteps(n)) steps.push_back(std::move(step));
    // PlaysStarted lets this step notice the next play starting when no win screen showed.
    steps.push_back(WonStep("watch the last windmill of play " + p + " blow the rest away",
                            {.chapter = 'D', .play = play, .playsPerVisit = Scene_Dgame::kPlaysPerVisit,
                             .playsStarted = PlaysStarted},
                            kWinSeconds));
    for (PlayStep& step : WinScreenSteps()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace

std::vector<PlayStep> ChapterDGameSteps() {
    return GameVisitSteps({.chapter = 'D',
                           .game = "the windmill game",
                           .playsPerVisit = Scene_Dgame::kPlaysPerVisit,
                           .running = [](Game::GameApp& app) { return Running(app) != nullptr; },
                           .playSteps = PlaySteps,
                           .rideSeconds = kCountingSeconds});
}

}  // namespace automation
