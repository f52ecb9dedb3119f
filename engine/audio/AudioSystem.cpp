/*
 * Turns each play into a numbered voice and keeps its volume on the backend in step with fades and
 * groups. Play starts the voice and stores it in voices_; OnUpdate then pushes its current volume
 * and drops it once the backend says it has gone silent. No faded volume is stored: VolumeOf works
 * it out from the voice, its group and the unscaled time, so playing, updating and querying all
 * agree.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem* AudioSystem::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

int AudioSystem::Play(const std::string& filePath, const PlayOptions& options) {
    std::string error;
    if (!backend_->LoadClip(filePath, error)) {
        Log::Warning("Audio: cannot load '{}': {}", filePath, error);
        return 0;
    }
    // The counter moves on only after Start succeeds, so a failed play uses up no serial.
    const int serial = nextSerial_;
    Voice voice{options.group, std::max(0.0f, options.volume), Time::unscaledTime(), std::max(0.0f, options.fadeInSeconds)};
    // The volume is taken at the voice's own start time, where its age is 0. A voice with a
    // fade-in therefore starts silent instead of sounding at full volume until the next update.
    if (!backend_->Start(serial, filePath, options.loop, VolumeOf(voice, voice.start), error)) {
        Log::Warning("Audio: cannot play '{}': {}", filePath, error);
        return 0;
    }
    ++nextSerial_;
    voices_[serial] = std::move(voice);
    Record(serial, filePath, options);
    return serial;
}

void AudioSystem::Record(int serial, const std::string& path, const PlayOptions& o) {
    records_.Add({serial, Time::time(), path, o.group, o.loop, o.fadeInSeconds, o.volume, o.priority});
}

void AudioSystem::Stop(int serial, float fadeOutSeconds) {
    const auto it = voices_.find(serial);
    if (it == voices_.end()) return;
    if (fadeOutSeconds <= 0) {
        backend_->Stop(serial);
        voices_.erase(it);
        return;
    }
    Voice& v = it->second;
    const double now = Time::unscaledTime();
    // Must run before the two lines below, because FadeLevel still needs the old fade-out values
    // when a fading voice is stopped again. One second into a two-second fade from 1 this gives
    // 0.5, and the new fade goes on down from there.
    v.fadeOutFrom = FadeLevel(v, now);
    v.fadeOutStart = now;
    v.fadeOut = fadeOutSeconds;
}

void AudioSystem::StopAll() {
    for (const auto& [serial, voice] : voices_) backend_->Stop(serial);
    voices_.clear();
}

bool AudioSystem::IsPlaying(int serial) const {
    const auto it = voices_.find(serial);
    // A voice whose fade-out has run its time counts as finished here even before OnUpdate has
    // stopped it on the backend.
    return it != voices_.end() && !FadeOutDone(it->second, Time::unscaledTime()) && backend_->IsSounding(serial);
}

float AudioSystem::FadeLevel(const Voice& v, double now) const {
    const double age = now - v.start;
    float level = v.fadeIn > 0 ? float(std::clamp(age / v.fadeIn, 0.0, 1.0)) : 1.0f;
    if (v.fadeOutStart >= 0) {
        // The divisor is above 0, since Stop sets fadeOutStart only for a positive fade-out time.
        const double out = std::clamp((now - v.fadeOutStart) / v.fadeOut, 0.0, 1.0);
        // The fade-in keeps rising during a fade-out, so the lower level wins. With a 2 s fade-in
        // stopped after 1 s over 1 s, fadeOutFrom is 0.5; half a second later the fade-in stands
        // at 0.75 but the level is 0.25.
        level = std::min(level, float(v.fadeOutFrom * (1.0 - out)));
    }
    return level;
}

bool AudioSystem::FadeOutDone(const Voice& v, double now) const {
    return v.fadeOutStart >= 0 && now - v.fadeOutStart >= v.fadeOut;
}

float AudioSystem::VolumeOf(const Voice& v, double now) const {
    const auto g = groups_.find(v.group);
    // A group nobody has set counts as volume 1 and unmuted, and looking it up adds no entry.
    const Group group = g == groups_.end() ? Group{} : g->second;
    return group.mute ? 0.0f : v.volume * group.volume * FadeLevel(v, now);
}

float AudioSystem::EffectiveVolume(int serial) const {
    const auto it = voices_.find(serial);
    // The iterator is dereferenced only when IsPlaying is true, which requires the serial to be in
    // voices_.
    return IsPlaying(serial) ? VolumeOf(it->second, Time::unscaledTime()) : 0.0f;
}

void AudioSystem::SetGroupVolume(const std::string& group, float volume) {
    groups_[group].volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshGroup(group);
}

float AudioSystem::GroupVolume(const std::string& group) const {
    const auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second.volume;
}

void AudioSystem::SetGroupMute(const std::string& group, bool mute) {
    groups_[group].mute = mute;
    RefreshGroup(group);
}

bool AudioSystem::IsGroupMuted(const std::string& group) const {
    const auto it = groups_.find(group);
    return it != groups_.end() && it->second.mute;
}

void AudioSystem::RefreshGroup(const std::string& group) {
    const double now = Time::unscaledTime();
    for (const auto& [serial, voice] : voices_)
        if (voice.group == group) backend_->SetVolume(serial, VolumeOf(voice, now));
}

std::vector<PlayRecord> AudioSystem::PlayRecordsSince(size_t index) const { return records_.Since(index); }

void AudioSystem::OnUpdate(Engine&) {
    const double now = Time::unscaledTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        const int serial = it->first;
        // Stopping comes before the sounding check, so a faded-out voice is erased in this same
        // pass.
        if (FadeOutDone(it->second, now)) backend_->Stop(serial);
        if (!backend_->IsSounding(serial)) {
            it = voices_.erase(it);
            continue;
        }
        backend_->SetVolume(serial, VolumeOf(it->second, now));
        ++it;
    }
}

}  // namespace engine
