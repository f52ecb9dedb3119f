#pragma once
// What the automation protocol does about the parents' side of the game:
// a shorter play-time unit so that a limit runs out in seconds, the test
// clock the rest counts on, the answer to the parents' question and the rest
// screen's countdown. A script uses these to reach the rest and the settings
// without waiting half an hour or doing sums.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Game {
class GameApp;
}

namespace automation {

class WellbeingControls {
public:
    // The game-clock seconds one minute of the parent's times lasts (60 in play).
    // False when the game has no play-time check.
    static bool SetMinuteSeconds(Game::GameApp& app, float seconds);
    // Moves the wall clock of a headless run on, as time with the device put
    // away does; a window's clock is the real one and is never moved.
    static bool AdvanceClock(Game::GameApp& app, double seconds, std::string& error);
    // The answer button that is right for the parents' question now, as an
    // object address ("ParentSetui#4"), with what the question reads.
    struct GateAnswer {
        std::string address;
        std::string question;
        int answer = 0;
    };
    static std::optional<GateAnswer> RightAnswer(std::string& error);
    // {"resting": bool, "countdown": the label as shown, "remaining": seconds}.
    static nlohmann::json RestReport();
};

}  // namespace automation
