#pragma once
// Analytics events from anywhere in the game, through the game entry's
// Adjust and Adjust_user. Without a game entry (a screen tested on its own)
// nothing is sent and the log says so once, until the entry is there again.
#include <string_view>

namespace Game {

class Analytics {
public:
    // An event every time (a token of Constant::AdjestEvent).
    static void Send(std::string_view key);
    // An event once per installation.
    static void SendOnce(std::string_view key);
    // The usual pair: the event, and its once-per-installation twin.
    static void SendWithUser(std::string_view eventKey, std::string_view userKey);
};

}  // namespace Game
