#pragma once
// One entry of the sound log: what was played, when and how. Tests and the
// automation protocol read the log to check which sounds a scene played.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct PlayRecord {
    int serial = 0;
    double time = 0;  // game time of the play
    std::string path;
    std::string group;
    bool loop = false;
    float fadeInSeconds = 0;
    float volume = 1;
    int priority = 128;
};

nlohmann::json ToJson(const PlayRecord& record);

}  // namespace engine
