#pragma once
// The self-playing player: plays a list of steps through the automation
// protocol, printing a transcript of the run. It is the program's --autoplay
// and the whole-game scenario's player.
#include <cstdio>
#include <vector>

#include "app/automation/PlayStep.h"

namespace automation {

class FlowTranscript;
class GameDriver;

class AutoPlayer {
public:
    AutoPlayer(GameDriver& driver, std::FILE* out);

    // Plays the steps in order. True when every step was done or one stopped
    // the play where the game ends for now; false when a command failed, a
    // wait timed out, a step's check found the game otherwise than expected
    // or the game ended on its own.
    bool Play(const std::vector<PlayStep>& steps);

private:
    enum class Outcome { Next, Stopped, Failed };
    Outcome Run(const PlayStep& step, FlowTranscript& transcript);
    bool SendCommands(const PlayStep& step, FlowTranscript& transcript);
    // Next when the step's check finds the game as expected; Failed, said in the transcript, when not.
    Outcome Checked(const PlayStep& step, FlowTranscript& transcript);

    GameDriver& driver_;
    std::FILE* out_;
};

}  // namespace automation
