/*
 * Passes volume and mute on to the audio system under the group's name and keeps no copy, so
 * groups with the same name share both. The audio system is held by reference and must outlive the
 * group.
 */
#include "framework/sound/SoundGroup.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace framework {

SoundGroup::SoundGroup(std::string name, int channelCount, bool avoidBeingReplacedBySamePriority,
                       engine::AudioSystem& audio)
    : name_(std::move(name)),
      channelCount_(channelCount),
      avoidBeingReplacedBySamePriority_(avoidBeingReplacedBySamePriority),
      audio_(audio) {}

bool SoundGroup::mute() const { return audio_.IsGroupMuted(name_); }
void SoundGroup::set_mute(bool mute) { audio_.SetGroupMute(name_, mute); }
float SoundGroup::volume() const { return audio_.GroupVolume(name_); }
void SoundGroup::set_volume(float volume) { audio_.SetGroupVolume(name_, std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace framework
