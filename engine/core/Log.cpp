/*
 * Each line is stamped with the game time, printed if the console is on, handed to the listeners
 * and then kept in a bounded history. All of this works on one shared state, built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t kRecentLines = 400;

struct LogState {
    std::deque<LogLine> recent;
    std::map<int, std::function<void(const LogLine&)>> listeners;
    int nextListener = 1;
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("story");
    bool consoleOn = true;
};

LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
    auto& s = S();
    LogLine line{Time::time(), level, std::move(text)};
    if (s.consoleOn) {
        auto lvl = level == LogLevel::Info ? spdlog::level::info
                   : level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::err;
        // The text is passed as an argument, so braces inside it are not read as format fields.
        s.console->log(lvl, "{}", line.text);
    }
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(line);
    // Stored last, as the move gives up the line's text; a listener that calls Recent therefore
    // does not find this line there yet.
    s.recent.push_back(std::move(line));
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
}

const std::deque<LogLine>& Log::Recent() { return S().recent; }
void Log::ClearRecent() { S().recent.clear(); }

int Log::AddListener(std::function<void(const LogLine&)> fn) {
    // Ids only count up, so the id of a removed listener is not handed out again.
    int id = S().nextListener++;
    S().listeners[id] = std::move(fn);
    return id;
}

void Log::RemoveListener(int id) { S().listeners.erase(id); }
void Log::SetConsole(bool on) { S().consoleOn = on; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
