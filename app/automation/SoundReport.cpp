/*
 * Hands out the sound log in portions: next_ is a position in the whole log, and each Take moves
 * it to the end.
 */
#include "app/automation/SoundReport.h"

#include "game/core/SoundPlayLog.h"

namespace automation {

SoundReport::SoundReport() : next_(Game::SoundPlayLog::count()) {}

nlohmann::json SoundReport::Take() {
    nlohmann::json sounds = nlohmann::json::array();
    for (const Game::SoundPlay& play : Game::SoundPlayLog::Since(next_))
        sounds.push_back({{"t", play.time},
                          {"group", play.group},
                          {"table", play.table},
                          {"id", play.id},
                          {"path", play.path},
                          {"loop", play.loop}});
    // With 5 plays logged by now, the next call starts at position 5 and reports none of them
    // again.
    next_ = Game::SoundPlayLog::count();
    return sounds;
}

}  // namespace automation
