#pragma once
// How one sound is played: its group (for group volume and mute), looping, a
// fade-in, its own volume and a priority kept for the sound log.
#include <string>

namespace engine {

struct PlayOptions {
    std::string group = {};
    bool loop = false;
    float fadeInSeconds = 0;
    float volume = 1;
    int priority = 128;
};

}  // namespace engine
