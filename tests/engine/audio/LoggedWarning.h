#pragma once
// Whether a recent warning line holds `text`: the audio tests check what a
// failed load, play or opening told the log.
#include <string>

#include "engine/core/Log.h"

namespace engine {

inline bool LoggedWarningContaining(const std::string& text) {
    for (const auto& line : Log::Recent())
        if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
