#include "app/automation/LogCollector.h"

namespace automation {

LogCollector::LogCollector() {
    listener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
        if (lines_.size() == kMaxLines) {
            lines_.pop_front();
            ++dropped_;
        }
        lines_.push_back(line);
    });
}

LogCollector::~LogCollector() { engine::Log::RemoveListener(listener_); }

std::vector<engine::LogLine> LogCollector::Take() {
    std::vector<engine::LogLine> taken(lines_.begin(), lines_.end());
    lines_.clear();
    dropped_ = 0;
    return taken;
}

}  // namespace automation
