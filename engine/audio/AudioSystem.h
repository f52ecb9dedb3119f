#pragma once
// Sound playback for the whole program. Each play of a clip (a plain file
// path; the framework maps "Assets/..." onto files) returns a serial id that
// later stops it or asks whether it still plays. Groups carry a volume and a
// mute flag that apply to their playing sounds at once. Fades run on the
// unscaled clock, since a paused game still fades its music out. Every play
// is kept in the sound log.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/RecordLog.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The current engine's audio system, or null.
    static AudioSystem* current();

    // The new sound's serial id (counting up from 1), or 0 with a warning when
    // the file is missing or cannot be played.
    int Play(const std::string& filePath, const PlayOptions& options = {});
    // Fades the sound out over `fadeOutSeconds` (0: at once). An unknown or
    // finished id is ignored.
    void Stop(int serial, float fadeOutSeconds = 0);
    void StopAll();
    bool IsPlaying(int serial) const;

    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    void SetGroupMute(const std::string& group, bool mute);
    bool IsGroupMuted(const std::string& group) const;
    // The volume the sound is heard at now, after fades and its group (0 when not playing).
    float EffectiveVolume(int serial) const;

    // Plays since the start, numbered from 0; the oldest are dropped past a few thousand.
    std::vector<PlayRecord> PlayRecordsSince(size_t index) const;
    size_t playCount() const { return records_.count(); }

    AudioBackend& backend() { return *backend_; }
    void OnUpdate(Engine&) override;

private:
    struct Group {
        float volume = 1;
        bool mute = false;
    };
    struct Voice {
        std::string group;
        float volume = 1;
        double start = 0;
        float fadeIn = 0;
        double fadeOutStart = -1;  // < 0 while not fading out
        float fadeOut = 0;
        float fadeOutFrom = 1;     // fade level when the fade-out began
    };

    float FadeLevel(const Voice& v, double now) const;
    bool FadeOutDone(const Voice& v, double now) const;
    float VolumeOf(const Voice& v, double now) const;
    void RefreshGroup(const std::string& group);
    void Record(int serial, const std::string& path, const PlayOptions& options);

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, Group> groups_;
    std::map<int, Voice> voices_;
    int nextSerial_ = 1;
    RecordLog<PlayRecord> records_;
};

}  // namespace engine
