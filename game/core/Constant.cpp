/*
 * Keeps a compile-time list pairing each analytics token with the name of its constant, which can
 * be handed out whole or searched to turn a token back into a readable name.
 */
#include "game/core/Constant.h"

#include <array>

namespace Game::Constant::AdjestEvent {
namespace {

// #name turns the constant's identifier into text while the second use reads its value, so the two
// cannot drift apart when a constant is renamed.
#define STORY_EVENT(name) Entry{#name, name}
// The array's size follows from its entries, but the list is kept by hand: a constant added to the
// header needs a line here, or NameOf returns empty for its token.
constexpr std::array kAll{
    STORY_EVENT(Quorvel_Event),          STORY_EVENT(Quorvel_User),
    STORY_EVENT(Retained7days_Event),    STORY_EVENT(Retained7days_User),
    STORY_EVENT(EntersceneA_Event),      STORY_EVENT(EntersceneA_User),
    STORY_EVENT(EntersceneB_Event),      STORY_EVENT(EntersceneB_User),
    STORY_EVENT(EntersceneC_Event),      STORY_EVENT(EntersceneC_User),
    STORY_EVENT(EntersceneD_Event),      STORY_EVENT(EntersceneD_User),
    STORY_EVENT(EntersceneE_Event),      STORY_EVENT(EntersceneE_User),
    STORY_EVENT(EntersceneF_Event),      STORY_EVENT(EntersceneF_User),
    STORY_EVENT(BacksceneA_Event),       STORY_EVENT(BacksceneA_User),
    STORY_EVENT(EntergameA1_Event),      STORY_EVENT(EntergameA1_User),
    STORY_EVENT(EntergameB1_Event),      STORY_EVENT(EntergameB1_User),
    STORY_EVENT(EntergameC1_Event),      STORY_EVENT(EntergameC1_User),
    STORY_EVENT(EntergameD1_Event),      STORY_EVENT(EntergameD1_User),
    STORY_EVENT(EntergameE1_Event),      STORY_EVENT(EntergameE1_User),
    STORY_EVENT(EntergameF1_Event),      STORY_EVENT(EntergameF1_User),
    STORY_EVENT(Repeat_Event),           STORY_EVENT(Repeat_User),
    STORY_EVENT(Interactivescene_click), STORY_EVENT(Loselinedrawing_click),
    STORY_EVENT(Closeexplain_click),     STORY_EVENT(LoseCloseA1_Click),
    STORY_EVENT(LoseCloseB1_Click),      STORY_EVENT(LoseCloseC1_Click),
    STORY_EVENT(LoseCloseD1_Click),      STORY_EVENT(LoseCloseE1_Click),
    STORY_EVENT(LoseCloseF1_Click),      STORY_EVENT(Pass_level_Click),
};
#undef STORY_EVENT

}  // namespace

std::span<const Entry> All() { return kAll; }

std::string_view NameOf(std::string_view token) {
    for (const Entry& e : kAll) {
        // The whole token must match: "esbe07" gives "EntersceneB_Event".
        if (e.token == token) return e.name;
    }
    return {};
}

}  // namespace Game::Constant::AdjestEvent
