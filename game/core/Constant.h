#pragma once
// The game's fixed values: the story states a chapter remembers between runs,
// and the analytics events with the 6-character tokens the analytics service
// knows them by.
#include <span>
#include <string_view>

namespace Game::Constant {

// What a chapter story does when it starts next (stored per chapter).
namespace StoryState {
inline constexpr int ReStart = 0;      // from the beginning
inline constexpr int GameBack = 1;     // its mini-game was won
inline constexpr int ShowAll = 2;      // the after-game plot was played
inline constexpr int GameBack_Er = 3;  // the mini-game was left by the home button
}  // namespace StoryState

// Names ending in _Event, _click or _Click go through GameEntry::Adjust (every
// time); names ending in _User through GameEntry::Adjust_user (once per
// installation).
namespace AdjestEvent {
inline constexpr std::string_view Quorvel_Event = "qv7e01";
inline constexpr std::string_view Quorvel_User = "qv7u02";
inline constexpr std::string_view Retained7days_Event = "r7de03";
inline constexpr std::string_view Retained7days_User = "r7du04";
inline constexpr std::string_view EntersceneA_Event = "esae05";
inline constexpr std::string_view EntersceneA_User = "esau06";
inline constexpr std::string_view EntersceneB_Event = "esbe07";
inline constexpr std::string_view EntersceneB_User = "esbu08";
inline constexpr std::string_view EntersceneC_Event = "esce09";
inline constexpr std::string_view EntersceneC_User = "escu10";
inline constexpr std::string_view EntersceneD_Event = "esde11";
inline constexpr std::string_view EntersceneD_User = "esdu12";
inline constexpr std::string_view EntersceneE_Event = "esee13";
inline constexpr std::string_view EntersceneE_User = "eseu14";
inline constexpr std::string_view EntersceneF_Event = "esfe15";
inline constexpr std::string_view EntersceneF_User = "esfu16";
inline constexpr std::string_view BacksceneA_Event = "bsae17";
inline constexpr std::string_view BacksceneA_User = "bsau18";
inline constexpr std::string_view EntergameA1_Event = "ega1e9";
inline constexpr std::string_view EntergameA1_User = "ega1u0";
inline constexpr std::string_view EntergameB1_Event = "egb1e1";
inline constexpr std::string_view EntergameB1_User = "egb1u2";
inline constexpr std::string_view EntergameC1_Event = "egc1e3";
inline constexpr std::string_view EntergameC1_User = "egc1u4";
inline constexpr std::string_view EntergameD1_Event = "egd1e5";
inline constexpr std::string_view EntergameD1_User = "egd1u6";
inline constexpr std::string_view EntergameE1_Event = "ege1e7";
inline constexpr std::string_view EntergameE1_User = "ege1u8";
inline constexpr std::string_view EntergameF1_Event = "egf1e9";
inline constexpr std::string_view EntergameF1_User = "egf1u0";
inline constexpr std::string_view Repeat_Event = "rpte31";
inline constexpr std::string_view Repeat_User = "rptu32";
inline constexpr std::string_view Interactivescene_click = "isck33";
inline constexpr std::string_view Loselinedrawing_click = "lldc34";
inline constexpr std::string_view Closeexplain_click = "cexc35";
inline constexpr std::string_view LoseCloseA1_Click = "lca1c6";
inline constexpr std::string_view LoseCloseB1_Click = "lcb1c7";
inline constexpr std::string_view LoseCloseC1_Click = "lcc1c8";
inline constexpr std::string_view LoseCloseD1_Click = "lcd1c9";
inline constexpr std::string_view LoseCloseE1_Click = "lce1c0";
inline constexpr std::string_view LoseCloseF1_Click = "lcf1c1";
inline constexpr std::string_view Pass_level_Click = "pslc42";

struct Entry {
    std::string_view name;   // the constant's name, as logs and tests show it
    std::string_view token;
};
// Every event above, in the order written.
std::span<const Entry> All();
// The constant's name of a token, or empty for a token that is none of them.
std::string_view NameOf(std::string_view token);
}  // namespace AdjestEvent

}  // namespace Game::Constant
