/*
 * Keeps the values the game reports and builds the window's text afresh on each call of Lines.
 */
#include "framework/debug/DebugWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace framework {

void DebugWindow::SetValue(const std::string& key, std::string text) {
    // A linear search keeps the order of first setting: a new text stays in its key's place, but a
    // key removed and set again goes last.
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& v) { return v.first == key; });
    if (it != values_.end()) it->second = std::move(text);
    else values_.emplace_back(key, std::move(text));
}

void DebugWindow::RemoveValue(const std::string& key) {
    std::erase_if(values_, [&](const auto& v) { return v.first == key; });
}

std::vector<std::string> DebugWindow::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("FPS: {:.1f}", frameRate()));
    // Calling an empty std::function would throw, hence the test.
    lines.push_back("Procedure: " + (procedureName_ ? procedureName_() : std::string("none")));
    for (const auto& [key, text] : values_) lines.push_back(key + ": " + text);
    const auto& recent = engine::Log::Recent();
    // With 20 entries the last 8 start at index 12; with fewer than 8 the unsigned subtraction
    // would wrap.
    const size_t first = recent.size() > kLogLines ? recent.size() - kLogLines : 0;
    for (size_t i = first; i < recent.size(); ++i) {
        lines.push_back(fmt::format("[{}] {}", engine::Log::LevelName(recent[i].level), recent[i].text));
    }
    return lines;
}

}  // namespace framework
