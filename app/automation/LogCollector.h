#pragma once
// Keeps the log lines written while it lives, so that they can be read back
// a batch at a time ("since the last call"). The oldest go first when many
// pile up unread, or when together they grow past a byte limit; a single
// line too long to keep is cut, so that a flood of huge lines can not take
// the memory of the process or make the next answer huge.
#include <deque>
#include <vector>

#include "engine/core/Log.h"

namespace automation {

class LogCollector {
public:
    static constexpr size_t kMaxLines = 5000;
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 16 * 1024;

    LogCollector();
    ~LogCollector();
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // The lines since the last call, oldest first.
    std::vector<engine::LogLine> Take();
    // Lines dropped unread because too many piled up, since the last Take.
    size_t dropped() const { return dropped_; }

private:
    void Keep(engine::LogLine line);

    int listener_ = 0;
    std::deque<engine::LogLine> lines_;
    size_t bytes_ = 0;
    size_t dropped_ = 0;
};

}  // namespace automation
