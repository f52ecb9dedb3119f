#pragma once
// Collects the log lines written while it lives, for tests that check that
// an error path says what went wrong.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace framework_test {

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](const engine::LogLine& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a line at `level` contains `text`.
    bool Has(engine::LogLevel level, const std::string& text) const {
        for (const auto& line : lines_) {
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines_) n += line.level == level;
        return n;
    }
    const std::vector<engine::LogLine>& lines() const { return lines_; }

private:
    int id_ = 0;
    std::vector<engine::LogLine> lines_;
};

}  // namespace framework_test
