/*
 * Plays sounds in two steps tied together by a serial id. A request waits in loading_ until its
 * asset arrives; then Start claims a channel in the group, hands the file to the audio system and
 * records the sound in playing_, while a failure at either step goes through Fail. Cancelling is
 * just erasing the loading_ entry, since both load callbacks give up when their id is gone. Sounds
 * that end by themselves stay in playing_ until ForgetFinished sweeps them out, which the counting
 * and lookup methods do first.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/sound/SoundEvents.h"

namespace framework {

SoundManager::SoundManager(ResourceLoader& resources, EventBus& events, engine::AudioSystem& audio)
    : resources_(resources), events_(events), audio_(audio) {}

// The minimum of one channel matters to TakeChannel, which expects a full group to have at least
// one playing sound to replace.
bool SoundManager::AddSoundGroup(const std::string& name, int channelCount, bool avoidBeingReplacedBySamePriority,
                                 bool mute, float volume) {
    if (name.empty() || HasSoundGroup(name) || channelCount < 1) {
        engine::Log::Warning("Can not add sound group '{}' with {} channels.", name, channelCount);
        return false;
    }
    auto [it, added] = groups_.emplace(name, SoundGroup(name, channelCount, avoidBeingReplacedBySamePriority, audio_));
    it->second.set_mute(mute);
    it->second.set_volume(volume);
    return true;
}

// The pointer stays valid as further groups are added, because a std::map does not move its
// elements.
SoundGroup* SoundManager::GetSoundGroup(std::string_view name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

int SoundManager::PlaySound(std::string assetPath, const std::string& groupName, int loadPriority,
                            const PlaySoundParams& params, std::any userData) {
    if (!HasSoundGroup(groupName)) {
        engine::Log::Error("Sound group '{}' does not exist; '{}' is not played.", groupName, assetPath);
        return 0;
    }
    const int serialId = nextSerial_++;
    // Recorded before the load is requested, because the callbacks look the id up here and treat a
    // missing entry as a cancelled request.
    loading_[serialId] = {groupName, params};
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, serialId](const std::string& path, const Asset& asset, const std::any& data) {
        Start(serialId, path, asset, data);
    };
    callbacks.failure = [this, serialId](const std::string& path, const std::string& error, const std::any& data) {
        auto it = loading_.find(serialId);
        if (it == loading_.end()) return;  // stopped while loading
        // Copied out first, as erasing the entry destroys the string that Fail still needs.
        std::string group = it->second.group;
        loading_.erase(it);
        Fail(serialId, path, group, error, data);
    };
    resources_.LoadAsset(std::move(assetPath), AssetKind::Audio, std::move(callbacks), std::move(userData), loadPriority);
    return serialId;
}

void SoundManager::Start(int serialId, const std::string& assetPath, const Asset& asset, const std::any& userData) {
    auto it = loading_.find(serialId);
    if (it == loading_.end()) return;  // stopped while loading
    Loading request = std::move(it->second);
    loading_.erase(it);
    // PlaySound has checked the name and groups are not removed here, so at() finds it.
    const SoundGroup& group = groups_.at(request.group);
    if (!TakeChannel(group, request.params.priority)) {
        engine::Log::Warning("Sound group '{}' has no free channel for '{}'.", group.name(), assetPath);
        return Fail(serialId, assetPath, group.name(), "no free channel in the sound group", userData);
    }
    engine::PlayOptions options;
    options.group = group.name();
    options.loop = request.params.loop;
    options.fadeInSeconds = request.params.fadeInSeconds;
    options.volume = request.params.volume;
    options.priority = request.params.priority;
    const int audioSerial = audio_.Play(asset.file().string(), options);
    if (audioSerial == 0) return Fail(serialId, assetPath, group.name(), "the audio file can not be played", userData);
    // Stored before the event fires, so a handler can already query or stop the sound by its
    // serial id.
    playing_[serialId] = {group.name(), audioSerial, request.params.priority};
    events_.FireNow(this, PlaySoundSuccessEventArgs(serialId, assetPath, userData));
}

// Makes room for one sound, stopping a weaker one if the group is full. With two channels playing
// priority 5 under ids 3 and 7, a new sound of priority 4 is refused, one of priority 6 replaces
// id 3, and one of priority 5 replaces id 3 only if the group allows equal replacement.
bool SoundManager::TakeChannel(const SoundGroup& group, int priority) {
    if (PlayingCount(group.name()) < group.channelCount()) return true;
    // The lowest priority playing; among equals the oldest (lowest serial id).
    auto weakest = playing_.end();
    for (auto it = playing_.begin(); it != playing_.end(); ++it) {
        if (it->second.group != group.name()) continue;
        if (weakest == playing_.end() || it->second.priority < weakest->second.priority) weakest = it;
    }
    const int weakestPriority = weakest->second.priority;
    const bool wins = priority > weakestPriority || (priority == weakestPriority && !group.avoidBeingReplacedBySamePriority());
    if (!wins) return false;
    audio_.Stop(weakest->second.audioSerial);
    playing_.erase(weakest);
    return true;
}

bool SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    if (loading_.erase(serialId) > 0) return true;
    ForgetFinished();
    auto it = playing_.find(serialId);
    if (it == playing_.end()) return false;
    audio_.Stop(it->second.audioSerial, fadeOutSeconds);
    // The entry goes at once, so a sound that is still fading out no longer takes up a channel of
    // its group.
    playing_.erase(it);
    return true;
}

void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& [serialId, sound] : playing_) audio_.Stop(sound.audioSerial, fadeOutSeconds);
    playing_.clear();
}

void SoundManager::StopAllLoadingSounds() { loading_.clear(); }

std::vector<int> SoundManager::GetAllLoadingSoundSerialIds() const {
    std::vector<int> ids;
    for (const auto& entry : loading_) ids.push_back(entry.first);
    return ids;
}

bool SoundManager::IsPlayingSound(int serialId) const {
    ForgetFinished();
    return playing_.count(serialId) > 0;
}

int SoundManager::PlayingCount(std::string_view groupName) const {
    ForgetFinished();
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(),
                                          [&](const auto& entry) { return entry.second.group == groupName; }));
}

// Const because queries such as IsPlayingSound call it; playing_ is mutable for this reason.
void SoundManager::ForgetFinished() const {
    std::erase_if(playing_, [&](const auto& entry) { return !audio_.IsPlaying(entry.second.audioSerial); });
}

void SoundManager::Fail(int serialId, const std::string& assetPath, const std::string& group, const std::string& error,
                        const std::any& userData) {
    events_.FireNow(this, PlaySoundFailureEventArgs(serialId, assetPath, group, error, userData));
}

}  // namespace framework
