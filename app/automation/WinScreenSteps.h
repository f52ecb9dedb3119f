#pragma once
// The self-playing player at the end of a mini-game's play: the step that
// waits for the win, and the win screen the game opens then: whether it
// shows, and the steps that wait for its tap area and tap it away. Those are
// passed over when the screen does not show (it could not open and the game
// went on at once).
#include <functional>
#include <string>
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

// A mini-game's play, as the step that waits for its win sees it.
struct GamePlay {
    char chapter = 'B';  // 'B' to 'F'
    int play = 1;        // 1 for the first of the visit
    int playsPerVisit = 2;
    // The plays the running game has started; 0 when none runs.
    std::function<int(Game::GameApp&)> playsStarted{};
    // The game records its chapter's GameBack at every win; when false it
    // does so only once the last play's win screen has closed.
    bool recordsEachWin = true;
};

// Done once the win screen shows, or the game went on without it (the next
// play started, or after the last the chapter's story was asked for); then,
// for a game that records each win, checks that the chapter's story opens
// after its game next time.
PlayStep WonStep(std::string title, GamePlay play, double timeoutSeconds);
bool WinScreenShown(Game::GameApp& app);
std::vector<PlayStep> WinScreenSteps();

// A visit to a chapter's mini-game: the ride in, each play's steps, and the
// chapter's story asked for after the last, with the story to open after
// its game next time.
struct GameVisit {
    char chapter = 'B';
    std::string game;  // "the windmill game", as the titles say it
    int playsPerVisit = 2;
    // The game's script runs in the shown scene.
    std::function<bool(Game::GameApp&)> running{};
    std::function<std::vector<PlayStep>(int play)> playSteps{};
    double rideSeconds = 30;
};
std::vector<PlayStep> GameVisitSteps(const GameVisit& visit);

}  // namespace automation
