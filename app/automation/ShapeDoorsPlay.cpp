/*
 * Builds the list of steps that plays chapter E's game; nothing is played while the list is built.
 * ChapterEGameSteps puts the ride in first, then the steps of each play from PlaySteps, then the
 * return to the story. Every drag is a Carry step with a ShapeDoorsFinger of its own, checked by
 * the number of characters home afterwards. The functions in the steps look the game up anew at
 * each call, so no pointer to it is kept between frames.
 */
#include "app/automation/ShapeDoorsPlay.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/automation/ShapeDoorsFinger.h"
#include "app/automation/ShapeDoorsQueries.h"
#include "app/automation/WinScreenSteps.h"
#include "game/core/Chapters.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/games/Scene_Egame.h"

namespace automation {
namespace {

using Game::Scene_Egame;

// The curtain and the play's 4 s opening.
constexpr double kPlayReadySeconds = 20;
// A drag of a dozen frames (a second each at the longest) and a door's opening.
constexpr double kCarrySeconds = 30;
// The 5 s after the last character is home and the win screen's load.
constexpr double kWinSeconds = 15;

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

int GameSceneId() { return Game::Chapter::OfLetter('E')->game.sceneId; }
int StorySceneId() { return Game::Chapter::OfLetter('E')->story.sceneId; }

// 0 while the game is not shown, so a game that has gone is never taken for one that has started a
// further play.
int PlaysStarted(Game::GameApp& app) {
    Scene_Egame* game = ShapeDoorsQueries::Running(app.framework());
    return game ? game->gamenums : 0;
}

int Home(Game::GameApp& app) {
    Scene_Egame* game = ShapeDoorsQueries::Running(app.framework());
    return game ? game->OkCounts : 0;
}

// The finger keeps its progress between frames, and a std::function must be copyable. The shared
// pointer lets copies of the step go on with the same drag, and keeps the finger alive as long as
// the step.
PlayStep Carry(std::string title, bool toAWrongDoor, int homeAfter) {
    auto finger = std::make_shared<ShapeDoorsFinger>(toAWrongDoor);
    return {.title = std::move(title),
            .until = [finger](Game::GameApp& app) { return finger->Advance(app); },
            .check =
                [homeAfter](Game::GameApp& app) {
                    const int home = Home(app);
                    return home == homeAfter ? std::string() : fmt::format("{} characters are home, not {}", home, homeAfter);
                },
            .timeoutSeconds = kCarrySeconds};
}

// Play 1 has one carry more than the others, the one to a wrong door. The order of the steps is
// fixed, as each carry's check expects the count the carries before it have left.
std::vector<PlayStep> PlaySteps(int play) {
    const std::string p = std::to_string(play);
    std::vector<PlayStep> steps{
        {.title = "watch the characters of play " + p + " come out under the doors",
         .until =
             [play](Game::GameApp& app) {
                 Scene_Egame* game = ShapeDoorsQueries::Running(app.framework());
                 // The play's number keeps the finished state of the play before from passing for
                 // this one. CanPickUp and a count of 0 then make sure the first drag finds the
                 // game ready and nobody home yet.
                 return DoneWhen(game && game->gamenums == play && game->CanPickUp() && game->OkCounts == 0);
             },
         .timeoutSeconds = kPlayReadySeconds},
    };
    // The count must still be 0 after the wrong door, so the carries that follow count from 1 in
    // either play.
    if (play == 1) steps.push_back(Carry("drag a character of play 1 to a door of another shape", true, 0));
    for (int home = 1; home <= Scene_Egame::kPairs; ++home)
        steps.push_back(Carry(fmt::format("drag a character of play {} to the door of its shape ({} of {})", p, home,
                                          Scene_Egame::kPairs),
                              false, home));
    // PlaysStarted lets the step see an earlier play as won once the next has begun, even if the
    // win screen was not seen.
    steps.push_back(WonStep("watch the last door of play " + p + " close and the win",
                            {.chapter = 'E', .play = play, .playsPerVisit = Scene_Egame::kPlaysPerVisit,
                             .playsStarted = PlaysStarted},
                            kWinSeconds));
    // These steps pass themselves over when no win screen is up, so they can follow every play.
    for (PlayStep& step : WinScreenSteps()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace

std::vector<PlayStep> ChapterEGameSteps() {
    std::vector<PlayStep> steps{
        {.title = "ride the curtain into the shape doors",
         .until =
             [](Game::GameApp& app) {
                 // Both are asked for: the scene id alone does not tell that the scene entity is
                 // shown with its game, which the next steps need.
                 return DoneWhen(Game::GameEntry::NowSceneId() == GameSceneId() &&
                                 ShapeDoorsQueries::Running(app.framework()));
             },
         .timeoutSeconds = kPlayReadySeconds},
    };
    for (int play = 1; play <= Scene_Egame::kPlaysPerVisit; ++play)
        for (PlayStep& step : PlaySteps(play)) steps.push_back(std::move(step));
    // Looks at ChangeSceneId, not at NowSceneId as the first step does, so it need not wait for
    // NowSceneId to follow.
    steps.push_back({.title = "back to chapter E's story",
                     .until = [](Game::GameApp&) { return DoneWhen(Game::GameEntry::ChangeSceneId() == StorySceneId()); },
                     .timeoutSeconds = 5});
    return steps;
}

}  // namespace automation
