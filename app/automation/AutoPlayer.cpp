/*
 * Plays a list of steps against the game and writes down how it went. For each step it sends the
 * commands, then steps one frame at a time until the step's condition is met, and finally runs the
 * step's check. The first step that stops or fails ends the play. A FlowTranscript watches the
 * game after frames through the driver's listener, so the game's own events and the player's lines
 * share one output.
 */
#include "app/automation/AutoPlayer.h"

#include <fmt/format.h>

#include "app/automation/FlowTranscript.h"
#include "app/automation/GameDriver.h"
#include "engine/core/Engine.h"
#include "game/core/GameApp.h"

namespace automation {

AutoPlayer::AutoPlayer(GameDriver& driver, std::FILE* out) : driver_(driver), out_(out) {}

bool AutoPlayer::Play(const std::vector<PlayStep>& steps) {
    FlowTranscript transcript(driver_.app(), out_);
    // The listener refers to a local, so it must be removed before this function returns.
    driver_.set_frameListener([&transcript] { transcript.Watch(); });
    // Catches the state the game is in before a first frame is stepped.
    transcript.Watch();
    Outcome outcome = Outcome::Next;
    for (const PlayStep& step : steps) {
        outcome = Run(step, transcript);
        if (outcome != Outcome::Next) break;
    }
    driver_.set_frameListener(nullptr);
    if (outcome == Outcome::Next) transcript.Say("player", "played every step");
    // A stopped play counts as success although the line about every step is not said; an empty
    // list succeeds too.
    return outcome != Outcome::Failed;
}

AutoPlayer::Outcome AutoPlayer::Run(const PlayStep& step, FlowTranscript& transcript) {
    transcript.Say("player", step.title);
    // Skips the commands, the wait and the check alike. A step without this condition is always
    // played.
    if (step.applies && !step.applies(driver_.app())) {
        transcript.Say("player", "(not needed)");
        return Outcome::Next;
    }
    if (!SendCommands(step, transcript)) return Outcome::Failed;
    // Taken after the commands, so time they use does not count against the timeout. Unscaled time
    // keeps the limit independent of the game's time scale.
    const double start = driver_.app().engine().time().unscaledTime;
    for (;;) {
        // Asked before a frame is stepped, so a condition already met costs no frames. A step
        // without a condition is done as soon as its commands are sent.
        switch (step.until ? step.until(driver_.app()) : StepState::Done) {
            case StepState::Done: return Checked(step, transcript);
            case StepState::Stop: transcript.Say("player", step.stopNote); return Outcome::Stopped;
            // Leaves the switch only; the loop goes on to the tests below.
            case StepState::Waiting: break;
        }
        // Comes after the condition, so a step fulfilled by the game's last frame still counts as
        // done.
        if (driver_.finished()) {
            transcript.Say("player", "the game ended before the step was done");
            return Outcome::Failed;
        }
        // Strictly more than the limit: with a timeout of 5, a wait of exactly 5 s gets one more
        // frame.
        if (driver_.app().engine().time().unscaledTime - start > step.timeoutSeconds) {
            transcript.Say("player", fmt::format("gave up after {} s", step.timeoutSeconds));
            return Outcome::Failed;
        }
        driver_.StepFrames(1);
    }
}

AutoPlayer::Outcome AutoPlayer::Checked(const PlayStep& step, FlowTranscript& transcript) {
    if (!step.check) return Outcome::Next;
    // The check answers with a description of what is wrong, and an empty text means all is as
    // expected.
    const std::string problem = step.check(driver_.app());
    if (problem.empty()) return Outcome::Next;
    transcript.Say("player", "not as expected: " + problem);
    return Outcome::Failed;
}

bool AutoPlayer::SendCommands(const PlayStep& step, FlowTranscript& transcript) {
    for (const std::string& command : step.commands) {
        nlohmann::json answer = driver_.Execute(command);
        transcript.Say("player", fmt::format("{} -> {}", command, answer.dump()));
        // Tested after the answer is written, so the error can be read in the transcript. The
        // commands left in the step are not sent.
        if (answer.contains("error")) return false;
    }
    return true;
}

}  // namespace automation
