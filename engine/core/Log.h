#pragma once
// The one log of the program: info, warning and error lines through spdlog.
// Tests and the automation protocol read the recent lines back.
#include <fmt/format.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    double time = 0;  // game time when written
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string text);

    // Lines kept in memory, oldest first (at most a few hundred).
    static const std::deque<LogLine>& Recent();
    static void ClearRecent();
    // Every line is also handed to each listener; returns an id for RemoveListener.
    static int AddListener(std::function<void(const LogLine&)> fn);
    static void RemoveListener(int id);
    // Console output on or off (tests and the automation protocol keep stdout clean).
    static void SetConsole(bool on);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
