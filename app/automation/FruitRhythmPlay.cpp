/*
 * Builds the list of steps that takes the self-playing player through a visit to the fruit game.
 * ChapterFGameSteps() describes the visit and passes PlaySteps() as the maker of each play's
 * steps: wait for the launch, tap the pieces and check the score, watch the win, then leave the
 * win screen. The steps hold no game pointer; they look the running game up whenever they are
 * asked, so they can be built before the game exists.
 */
#include "app/automation/FruitRhythmPlay.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/automation/FruitRhythmFinger.h"
#include "app/automation/FruitRhythmQueries.h"
#include "app/automation/WinScreenSteps.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Fgame.h"

namespace automation {
namespace {

using Game::Scene_Fgame;

// The curtain, the friend's load, the 5 s welcome and the 3 s countdown.
constexpr double kPlayReadySeconds = 30;
// Ten pieces about 2.4 s apart, the last reaching its mark 3 s after its launch.
constexpr double kTappingSeconds = 45;
// The 5 s after the last launch and the win screen's load.
constexpr double kWinSeconds = 15;

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

Scene_Fgame* Running(Game::GameApp& app) { return FruitRhythmQueries::Running(app.framework()); }

// No running game counts as 0 plays started.
int PlaysStarted(Game::GameApp& app) {
    Scene_Fgame* game = Running(app);
    return game ? game->gamenums : 0;
}

std::vector<PlayStep> PlaySteps(int play) {
    const std::string p = std::to_string(play);
    const bool missOne = play == 1;
    // With ten pieces a play, play 1 must end with 9 perfect ones because one is missed on
    // purpose; the other play needs all 10.
    const int perfect = Scene_Fgame::kItemsPerPlay - (missOne ? 1 : 0);
    // Shared, because the step's callback may be copied while all copies must go on with the same
    // fingers and handled pieces. A fresh object for each play starts with none handled.
    auto fingers = std::make_shared<FruitRhythmFinger>(play, missOne);
    std::vector<PlayStep> steps{
        {.title = "listen to the welcome and the countdown of play " + p,
         .until =
             [play](Game::GameApp& app) {
                 Scene_Fgame* game = Running(app);
                 // The play number is compared as well, so a game still on the play before does
                 // not end this wait.
                 return DoneWhen(game && game->gamenums == play && game->launching);
             },
         .timeoutSeconds = kPlayReadySeconds},
        {.title = missOne ? "tap the fruit of play 1 at the marks, one piece early and then never"
                          : "tap all the fruit of play " + p + " at the marks",
         .until = [fingers](Game::GameApp& app) { return fingers->Advance(app); },
         .check =
             [perfect](Game::GameApp& app) {
                 Scene_Fgame* game = Running(app);
                 // A game that has gone away reads as -1, which cannot equal the expected count
                 // and so shows up in the message.
                 const int got = game ? game->WinCount : -1;
                 return got == perfect ? std::string() : fmt::format("{} perfect pieces, not {}", got, perfect);
             },
         .timeoutSeconds = kTappingSeconds},
    };
    // recordsEachWin is false for this game, and PlaysStarted gives the step the play counter to
    // go by.
    steps.push_back(WonStep("watch the friend cheer after play " + p,
                            {.chapter = 'F', .play = play, .playsPerVisit = Scene_Fgame::kPlaysPerVisit,
                             .playsStarted = PlaysStarted,
                             .recordsEachWin = false},
                            kWinSeconds));
    for (PlayStep& step : WinScreenSteps()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace

std::vector<PlayStep> ChapterFGameSteps() {
    return GameVisitSteps({.chapter = 'F',
                           .game = "the fruit game",
                           .playsPerVisit = Scene_Fgame::kPlaysPerVisit,
                           .running = [](Game::GameApp& app) { return Running(app) != nullptr; },
                           .playSteps = PlaySteps,
                           .rideSeconds = kPlayReadySeconds});
}

}  // namespace automation
