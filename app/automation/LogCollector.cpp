/*
 * Buffers log lines from a listener, registered for the object's lifetime, until Take empties the
 * buffer. Limits on lines and bytes are kept by dropping the oldest.
 */
#include "app/automation/LogCollector.h"

#include <fmt/format.h>

namespace automation {
namespace {

// Cuts at a character boundary, so that the kept head is still valid UTF-8.
void CutToLimit(std::string& text, size_t limit) {
    if (text.size() <= limit) return;
    // With limit 5 and a three-byte character at bytes 4 to 6, `end` steps back to 4.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    const size_t cut = text.size() - end;
    text.resize(end);
    text += fmt::format(" [... {} bytes cut]", cut);
}

}  // namespace

LogCollector::LogCollector() {
    listener_ = engine::Log::AddListener([this](const engine::LogLine& line) { Keep(line); });
}

LogCollector::~LogCollector() { engine::Log::RemoveListener(listener_); }

void LogCollector::Keep(engine::LogLine line) {
    CutToLimit(line.text, kMaxLineBytes);
    // Room is made before the append, counting the text as already cut, note included; the empty
    // test ends the loop when nothing is left to drop.
    while (!lines_.empty() && (lines_.size() == kMaxLines || bytes_ + line.text.size() > kMaxBytes)) {
        bytes_ -= lines_.front().text.size();
        lines_.pop_front();
        ++dropped_;
    }
    bytes_ += line.text.size();
    lines_.push_back(std::move(line));
}

std::vector<engine::LogLine> LogCollector::Take() {
    std::vector<engine::LogLine> taken(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
    lines_.clear();
    bytes_ = 0;
    dropped_ = 0;
    return taken;
}

}  // namespace automation
