/*
 * Passes event keys on to the game entry, which is looked up anew for each call; nothing is
 * queued, so an event sent without an entry is lost.
 */
#include "game/core/Analytics.h"

#include "engine/core/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"

namespace Game {
namespace {

// The game entry, or null; a miss is logged once until the entry is back.
GameEntry* Entry(std::string_view key) {
    static bool missing = false;
    GameEntry* entry = GameEntry::init();
    if (!entry && !missing)
        engine::Log::Warning("Analytics: there is no game entry; '{}' and what follows are not sent",
                             Constant::AdjestEvent::NameOf(key).empty() ? key : Constant::AdjestEvent::NameOf(key));
    // One flag serves all keys, so only the first key missed is named.
    missing = !entry;
    return entry;
}

}  // namespace

void Analytics::Send(std::string_view key) {
    if (GameEntry* entry = Entry(key)) entry->Adjust(key);
}

// No record of sent keys is kept here; the once-only rule rests with Adjust_user.
void Analytics::SendOnce(std::string_view key) {
    if (GameEntry* entry = Entry(key)) entry->Adjust_user(key);
}

void Analytics::SendWithUser(std::string_view eventKey, std::string_view userKey) {
    Send(eventKey);
    SendOnce(userKey);
}

}  // namespace Game
