/*
 * Keeps the play records in one program-wide log, created on first use so that recording does not
 * depend on static initialisation order.
 */
#include "game/core/SoundPlayLog.h"

#include "engine/core/RecordLog.h"

namespace Game {
namespace {

engine::RecordLog<SoundPlay>& TheLog() {
    static engine::RecordLog<SoundPlay> log;
    return log;
}

}  // namespace

void SoundPlayLog::Record(SoundPlay play) { TheLog().Add(std::move(play)); }

std::vector<SoundPlay> SoundPlayLog::Since(size_t index) { return TheLog().Since(index); }

size_t SoundPlayLog::count() { return TheLog().count(); }

}  // namespace Game
