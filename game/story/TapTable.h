#pragma once
// How a chapter's objects answer a tap: per object key, and per state its
// record is in, the sounds to play, the tap animation, the loop that follows
// it and the state the record steps to. An object the table leaves out
// answers with the default reaction and no sound.
#include <string_view>
#include <vector>

#include "game/core/SoundIds.h"

namespace Game {

struct TapReaction {
    std::string_view tap = "touch";
    std::string_view loop = "idle";  // empty: the tap's last pose stays
    int nextState = 1;
};

struct TapRow {
    static constexpr int kAnyState = -1;

    std::vector<int> keys;
    std::vector<SoundId> sounds;  // played together, in this order
    TapReaction reaction{};
    int state = kAnyState;  // the record's state this row answers in
};

struct TapTable {
    std::vector<TapRow> rows;
    // An object that lacks its tap animation stays busy and answers no more
    // taps; otherwise it steps on at once as if the tap had played.
    bool blockWithoutTap = false;

    // The row for `key` in `state`, else its row for any state; null when the table leaves it out.
    const TapRow* Find(int key, int state) const;
};

}  // namespace Game
