#pragma once
// Plays a skeleton's animations on numbered tracks; a higher track poses over
// a lower one. SetAnimation replaces what a track plays (the replaced entry
// ends without completing); AddAnimation queues after it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    float timeScale = 1;
    // Every entry's completion, after the entry's own listeners.
    TrackEvent Complete;
    // Every entry's end, after the entry's own listeners.
    TrackEvent End;

    // Plays `name` on `track` at once. Null, with a warning and the track left
    // as it was, when the skeleton has no animation of that name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // Queues `name` after the track's last entry: it starts `delay` seconds into
    // that entry, or with delay <= 0 at that entry's end (of its current loop)
    // plus delay. On an empty track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    // Advances every track by `delta` seconds (times this state's time scale),
    // firing completions and ends.
    void Update(float delta);
    // Sets the skeleton to its setup pose with every track's current animation over it.
    void Apply(Skeleton& skeleton) const;
    // A fresh state for `data`: no tracks, no state listeners, time scale 1.
    void Reset(std::shared_ptr<const SkeletonData> data);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;  // in playing order
    };

    const Animation* Find(std::string_view name) const;
    // An animation of another skeleton's data would pose the wrong bones.
    bool Owns(const Animation* animation) const;
    Track* TrackAt(int track, bool create);
    void Relink(Track& t);
    void Retire(std::unique_ptr<TrackEntry> entry, bool fireEnd);
    void UpdateTrack(int track, float delta);
    bool FireCompletions(TrackEntry* e, double from);
    bool IsCurrent(const TrackEntry* e) const { return GetCurrent(e->trackIndex()) == e; }
    void PromoteNext(int track);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    // Entries that left their tracks; freed at the end of the next Update so that
    // callbacks and game code holding them stay safe.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    bool updating_ = false;
};

}  // namespace engine
