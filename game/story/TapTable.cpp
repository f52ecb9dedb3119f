/*
 * Chooses the row that answers a tap: an exact state match wins wherever it stands, otherwise the
 * first any-state row for the key.
 */
#include "game/story/TapTable.h"

#include <algorithm>

namespace Game {

const TapRow* TapTable::Find(int key, int state) const {
    const TapRow* anyState = nullptr;
    for (const TapRow& row : rows) {
        if (std::find(row.keys.begin(), row.keys.end(), key) == row.keys.end()) continue;
        if (row.state == state) return &row;
        if (row.state == TapRow::kAnyState && !anyState) anyState = &row;
    }
    return anyState;
}

}  // namespace Game
