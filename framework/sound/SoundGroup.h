#pragma once
// A named group of sounds ("Music", "Sound" ... as the game configures them):
// how many of its sounds may play at once, and its volume and mute flag, which
// apply at once to every sound of the group that is playing.
#include <string>

namespace engine {
class AudioSystem;
}

namespace framework {

class SoundGroup {
public:
    SoundGroup(std::string name, int channelCount, bool avoidBeingReplacedBySamePriority, engine::AudioSystem& audio);

    const std::string& name() const { return name_; }
    int channelCount() const { return channelCount_; }
    // When set, a new sound needs a strictly higher priority to take a channel.
    bool avoidBeingReplacedBySamePriority() const { return avoidBeingReplacedBySamePriority_; }

    bool mute() const;
    void set_mute(bool mute);
    float volume() const;
    // Clamped to 0..1.
    void set_volume(float volume);

private:
    std::string name_;
    int channelCount_;
    bool avoidBeingReplacedBySamePriority_;
    engine::AudioSystem& audio_;
};

}  // namespace framework
