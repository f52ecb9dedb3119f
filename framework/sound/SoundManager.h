#pragma once
// The sound service: sounds played by asset path in named groups, each play
// numbered by a serial id at once, before its file has loaded. The file is
// found through the resource loader (on a later frame) and played by the
// engine's audio system. A group plays at most its channel count of sounds
// at once; a new sound takes the channel of the lowest-priority one playing,
// if its own priority is higher (or equal, unless the group forbids it), and
// fails otherwise. Every play that got a serial id ends in one
// PlaySoundSuccessEventArgs or PlaySoundFailureEventArgs, unless it is
// stopped while loading.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundGroup.h"

namespace engine {
class AudioSystem;
}

namespace framework {

class Asset;
class EventBus;
class ResourceLoader;

class SoundManager {
public:
    SoundManager(ResourceLoader& resources, EventBus& events, engine::AudioSystem& audio);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // False (and a warning) for an empty or taken name or no channels.
    bool AddSoundGroup(const std::string& name, int channelCount, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1);
    // Null when there is no group of that name.
    SoundGroup* GetSoundGroup(std::string_view name);
    bool HasSoundGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }
    int soundGroupCount() const { return static_cast<int>(groups_.size()); }

    // The serial id of the new sound, or 0 (and an error line) when the group
    // does not exist.
    int PlaySound(std::string assetPath, const std::string& groupName, int loadPriority = 0,
                  const PlaySoundParams& params = {}, std::any userData = {});
    // Stops a playing sound (fading out) or cancels a loading one; false for
    // an id that neither plays nor loads.
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();

    bool IsLoadingSound(int serialId) const { return loading_.count(serialId) > 0; }
    std::vector<int> GetAllLoadingSoundSerialIds() const;
    bool IsPlayingSound(int serialId) const;
    // Sounds of the group that are playing now.
    int PlayingCount(std::string_view groupName) const;

private:
    struct Loading {
        std::string group;
        PlaySoundParams params;
    };
    struct Playing {
        std::string group;
        int audioSerial = 0;
        int priority = 0;
    };

    void Start(int serialId, const std::string& assetPath, const Asset& asset, const std::any& userData);
    bool TakeChannel(const SoundGroup& group, int priority);
    void ForgetFinished() const;
    void Fail(int serialId, const std::string& assetPath, const std::string& group, const std::string& error,
              const std::any& userData);

    ResourceLoader& resources_;
    EventBus& events_;
    engine::AudioSystem& audio_;
    std::map<std::string, SoundGroup, std::less<>> groups_;
    std::map<int, Loading> loading_;
    mutable std::map<int, Playing> playing_;  // finished sounds are dropped when next asked about
    int nextSerial_ = 1;
};

}  // namespace framework
