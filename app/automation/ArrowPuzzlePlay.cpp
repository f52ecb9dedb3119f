/*
 * Builds the list of steps that takes the player through a visit to chapter B's arrow puzzle;
 * nothing is played while the list is made. The steps carry callbacks that look up the running
 * puzzle anew when they are asked, so they do not hold on to a scene. The order is the ride into
 * the game, then for each puzzle the solving, the walk and the win screen, and last the return to
 * the story. A step's timeout bounds how long its condition may stay unmet.
 */
#include "app/automation/ArrowPuzzlePlay.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/automation/ArrowPuzzleFinger.h"
#include "app/automation/ArrowPuzzleQueries.h"
#include "app/automation/WinScreenSteps.h"
#include "game/core/Chapters.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/games/Scene_Bgame.h"

namespace automation {
namespace {

// The curtain, the walker's load and the puzzle's 4.5 s opening.
constexpr double kPuzzleReadySeconds = 20;
// Fourteen steps of a second at most, the cheer and the win screen's load.
constexpr double kWalkSeconds = 25;

// Maps a plain condition to the two states used here; these steps do not stop the play early.
StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

// Chapter B must be known to OfLetter, as its result is used unchecked here and in the story's
// counterpart.
int GameSceneId() { return Game::Chapter::OfLetter('B')->game.sceneId; }
int StorySceneId() { return Game::Chapter::OfLetter('B')->story.sceneId; }

// Gives 0 while no puzzle is running, so callers can ask at any moment, even during a scene
// change.
int PuzzlesStarted(Game::GameApp& app) {
    Game::Scene_Bgame* game = ArrowPuzzleQueries::Running(app.framework());
    return game ? game->gamenums : 0;
}

std::vector<PlayStep> PuzzleSteps(int puzzle) {
    // Shared because the callback can be copied along with its step, and the copies must advance
    // the same finger. A new one is made for each puzzle, since its plan and progress are not
    // reset.
    auto finger = std::make_shared<ArrowPuzzleFinger>();
    const std::string n = std::to_string(puzzle);
    std::vector<PlayStep> steps{
        {.title = "plan puzzle " + n + " from its map, drag its arrows into the strip and press start",
         .until = [finger](Game::GameApp& app) { return finger->Advance(app); },
         .timeoutSeconds = kPuzzleReadySeconds},
        WonStep("watch the walk of puzzle " + n + " to the goal",
                {.chapter = 'B', .play = puzzle, .playsPerVisit = Game::Scene_Bgame::kPuzzlesPerVisit,
                 .playsStarted = PuzzlesStarted},
                kWalkSeconds),
    };
    // The steps are moved out of a temporary list, which lives until the loop ends.
    for (PlayStep& step : WinScreenSteps()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace

std::vector<PlayStep> ChapterBGameSteps() {
    std::vector<PlayStep> steps{
        {.title = "ride the curtain into the arrow puzzle",
         .until =
             [](Game::GameApp& app) {
                 return DoneWhen(Game::GameEntry::NowSceneId() == GameSceneId() &&
                                 ArrowPuzzleQueries::Running(app.framework()));
             },
         .timeoutSeconds = kPuzzleReadySeconds},
    };
    // Puzzles count from 1, matching the number given to WonStep. With two puzzles a visit, the
    // second one's steps follow directly on the first one's win screen.
    for (int puzzle = 1; puzzle <= Game::Scene_Bgame::kPuzzlesPerVisit; ++puzzle)
        for (PlayStep& step : PuzzleSteps(puzzle)) steps.push_back(std::move(step));
    // Tests ChangeSceneId, where the ride into the game tests NowSceneId and a running puzzle as
    // well.
    steps.push_back({.title = "back to chapter B's story",
                     .until = [](Game::GameApp&) { return DoneWhen(Game::GameEntry::ChangeSceneId() == StorySceneId()); },
                     .timeoutSeconds = 5});
    return steps;
}

}  // namespace automation
