#pragma once
// One animation playing (or waiting to play) on one track of an animation
// state. The game sets trackTime to start part-way and timeScale to speed up,
// slow down or freeze it, and listens to Complete.
//
// A pointer to an entry stays valid until the end of the state's next Update
// after the entry left its track (replaced, cleared or finished its queue).
#include <memory>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEvent.h"

namespace engine {

class TrackEntry {
public:
    // `data` holds `animation`; the entry keeps it alive.
    TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation* animation, int trackIndex, bool loop)
        : loop(loop), data_(std::move(data)), animation_(animation), trackIndex_(trackIndex) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation* animation() const { return animation_; }
    int trackIndex() const { return trackIndex_; }

    bool loop;
    double trackTime = 0;  // seconds this entry has played, in its own time scale
    float timeScale = 1;
    // For the current entry: seconds to wait before it starts. For a queued one:
    // the previous entry's track time at which it takes over.
    float delay = 0;

    // Fires when the animation reaches its end: once for an entry that does not
    // loop (it then holds its last pose), at the end of every loop for one that does.
    TrackEvent Complete;
    // Fires when the entry leaves its track: replaced, cleared or followed by a queued one.
    TrackEvent End;

    // The time inside the animation that the pose is taken from.
    float AnimationTime() const;
    // True once a non-looping entry has reached its end.
    bool IsComplete() const { return !loop && trackTime >= animation_->duration; }
    // The entry queued to follow this one, or null.
    TrackEntry* next() const { return next_; }

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;
    const Animation* animation_;
    int trackIndex_;
    TrackEntry* next_ = nullptr;
    bool updated_ = false;  // false until its first update, which may complete a zero-length entry
};

}  // namespace engine
