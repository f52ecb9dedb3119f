#include "game/core/SoundPlayLog.h"

namespace Game {
namespace {

constexpr size_t kKept = 4096;

struct Log {
    std::deque<SoundPlay> plays;
    size_t first = 0;
};

Log& TheLog() {
    static Log log;
    return log;
}

}  // namespace

void SoundPlayLog::Record(SoundPlay play) {
    Log& log = TheLog();
    log.plays.push_back(std::move(play));
    if (log.plays.size() > kKept) {
        log.plays.pop_front();
        ++log.first;
    }
}

std::vector<SoundPlay> SoundPlayLog::Since(size_t index) {
    const Log& log = TheLog();
    const size_t from = index < log.first ? 0 : index - log.first;
    if (from >= log.plays.size()) return {};
    return {log.plays.begin() + long(from), log.plays.end()};
}

size_t SoundPlayLog::count() {
    const Log& log = TheLog();
    return log.first + log.plays.size();
}

}  // namespace Game
