/*
 * Keeps time for voices without making sound. LoadClip stores each clip's length, Start stamps a
 * voice with the unscaled clock, and Ended compares the two. Nothing runs in the background: a
 * voice that has run out stays in voices_ until IsSounding is asked about it or it is stopped.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/audio/OggInfo.h"
#include "engine/core/Time.h"

namespace engine {

bool HeadlessAudioBackend::LoadClip(const std::string& path, std::string& error) {
    // A clip already known is not read again, so its first length stands.
    if (clipSeconds_.contains(path)) return true;
    const auto info = ReadOggInfo(path, error);
    if (!info) return false;
    clipSeconds_[path] = info->seconds;
    return true;
}

bool HeadlessAudioBackend::Start(int serial, const std::string& path, bool loop, float volume, std::string& error) {
    const auto clip = clipSeconds_.find(path);
    if (clip == clipSeconds_.end()) {
        error = "the clip was not loaded";
        return false;
    }
    // Starting a serial that is still in the map replaces that voice and restarts its clock.
    voices_[serial] = Voice{path, Time::unscaledTime(), clip->second, loop, volume};
    return true;
}

void HeadlessAudioBackend::SetVolume(int serial, float volume) {
    if (const auto it = voices_.find(serial); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioBackend::IsSounding(int serial) {
    const auto it = voices_.find(serial);
    if (it == voices_.end()) return false;
    if (!Ended(it->second)) return true;
    voices_.erase(it);
    return false;
}

// The end is inclusive: a 2 s clip started at 10 has ended at exactly 12. A looping voice never
// ends by itself.
bool HeadlessAudioBackend::Ended(const Voice& v) { return !v.loop && Time::unscaledTime() - v.start >= v.length; }

float HeadlessAudioBackend::VolumeOf(int serial) const {
    const auto it = voices_.find(serial);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

std::vector<std::string> HeadlessAudioBackend::LoadedClips() const {
    std::vector<std::string> paths;
    for (const auto& [path, seconds] : clipSeconds_) paths.push_back(path);
    return paths;
}

std::vector<HeadlessAudioBackend::SoundingVoice> HeadlessAudioBackend::SoundingVoices() const {
    std::vector<SoundingVoice> sounding;
    // Voices that have run out may still be in the map, so they are filtered here to keep them
    // from being started again elsewhere.
    for (const auto& [serial, v] : voices_)
        if (!Ended(v)) sounding.push_back({serial, v.path, v.loop, v.volume});
    return sounding;
}

}  // namespace engine
