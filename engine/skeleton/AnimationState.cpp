#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {
// Frame times add up in floats; an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

bool AnimationState::Owns(const Animation* animation) const {
    const auto& list = data_->animations;
    if (animation >= list.data() && animation < list.data() + list.size()) return true;
    Log::Error("{}: animation '{}' belongs to other skeleton data", data_->name, animation->name);
    return false;
}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) Log::Warning("{}: no animation '{}'", data_->name, name);
    return a;
}

AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
    if (track < 0) {
        Log::Warning("{}: no track {}", data_->name, track);
        return nullptr;
    }
    if (size_t(track) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(size_t(track) + 1);
    }
    return &tracks_[size_t(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current.get();
}

void AnimationState::Relink(Track& t) {
    TrackEntry* previous = t.current.get();
    for (auto& e : t.queue) {
        if (previous) previous->next_ = e.get();
        previous = e.get();
    }
    if (previous) previous->next_ = nullptr;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry, bool fireEnd) {
    TrackEntry* e = entry.get();
    e->next_ = nullptr;
    retired_.push_back(std::move(entry));
    if (!fireEnd) return;
    e->End.Invoke(e);
    End.Invoke(e);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    return SetAnimation(track, Find(name), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || !Owns(animation)) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    std::unique_ptr<TrackEntry> old = std::move(t->current);
    auto queued = std::move(t->queue);
    t->queue.clear();
    t->current = std::make_unique<TrackEntry>(data_, animation, track, loop);
    TrackEntry* entry = t->current.get();
    // The track is already in its new state when the old entries hear of it, so
    // an End listener that sets another animation simply replaces this one.
    for (auto& q : queued) Retire(std::move(q), false);
    if (old) Retire(std::move(old), true);
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return AddAnimation(track, Find(name), loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || !Owns(animation)) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    auto entry = std::make_unique<TrackEntry>(data_, animation, track, loop);
    TrackEntry* raw = entry.get();
    if (!t->current) {
        raw->delay = std::max(0.0f, delay);
        t->current = std::move(entry);
        return raw;
    }
    const TrackEntry* last = t->queue.empty() ? t->current.get() : t->queue.back().get();
    if (delay <= 0) {
        // The end of the previous entry: of its current loop when it loops.
        const double d = last->animation()->duration;
        double end = std::max(double(d), last->trackTime);
        if (last->loop && d > 0) end = d * (std::floor(last->trackTime / d + kTimeEpsilon) + 1);
        delay += float(end);
    }
    raw->delay = delay;
    t->queue.push_back(std::move(entry));
    Relink(*t);
    return raw;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[size_t(track)];
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    auto queued = std::move(t.queue);
    t.queue.clear();
    for (auto& q : queued) Retire(std::move(q), false);
    if (old) Retire(std::move(old), true);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    tracks_.clear();
    Complete.Clear();
    End.Clear();
    timeScale = 1;
    data_ = std::move(data);
}

void AnimationState::Update(float delta) {
    // Entries retired before this update are freed when it ends; a nested
    // update (from a listener) frees nothing, as its caller may hold them.
    std::vector<std::unique_ptr<TrackEntry>> dying;
    const bool outermost = !updating_;
    if (outermost) {
        dying = std::move(retired_);
        retired_.clear();
    }
    updating_ = true;
    struct Done {
        bool& flag;
        bool outermost;
        ~Done() { if (outermost) flag = false; }
    } done{updating_, outermost};
    const float scaled = delta * timeScale;
    // Listeners may add tracks; those start on the next update.
    const size_t count = tracks_.size();
    for (size_t i = 0; i < count && i < tracks_.size(); ++i) UpdateTrack(int(i), scaled);
}

void AnimationState::UpdateTrack(int track, float delta) {
    TrackEntry* e = GetCurrent(track);
    float remaining = delta;
    while (e) {
        if (e->delay > 0) {
            e->delay -= remaining;
            if (e->delay > 0) return;
            remaining = -e->delay;
            e->delay = 0;
        }
        const double from = e->trackTime;
        const double reach = from + double(remaining) * e->timeScale;
        // A queued entry takes over at its delay: this one plays no further.
        TrackEntry* next = e->next_;
        const bool switching = next && reach + kTimeEpsilon >= next->delay;
        e->trackTime = switching ? std::max(from, double(next->delay)) : reach;
        if (!FireCompletions(e, from)) return;
        if (!switching) return;
        // What is left of this frame after the switch, back in the state's seconds.
        remaining = e->timeScale > 0 ? float(std::max(0.0, reach - e->trackTime) / e->timeScale) : 0;
        if (e->next_ != next) continue;  // a listener changed the queue: this entry plays on
        next->delay = 0;
        PromoteNext(track);
        if (!IsCurrent(next)) return;
        e = next;
    }
}

// Fires the completions between `from` and the entry's track time; false when
// a listener took the entry off its track.
bool AnimationState::FireCompletions(TrackEntry* e, double from) {
    const double d = e->animation()->duration, to = e->trackTime;
    const bool first = !e->updated_;
    e->updated_ = true;
    long count = 0;
    if (!e->loop) count = to + kTimeEpsilon >= d && (first || from + kTimeEpsilon < d) ? 1 : 0;
    else if (d <= 0) count = (first || to > from) ? 1 : 0;
    else count = std::max(0L, long(std::floor((to + kTimeEpsilon) / d)) - long(std::floor((from + kTimeEpsilon) / d)));
    for (long i = 0; i < count; ++i) {
        e->Complete.Invoke(e);
        Complete.Invoke(e);
        if (!IsCurrent(e)) return false;
    }
    return true;
}

void AnimationState::PromoteNext(int track) {
    Track& t = tracks_[size_t(track)];
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    t.current = std::move(t.queue.front());
    t.queue.erase(t.queue.begin());
    Relink(t);
    Retire(std::move(old), true);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    if (&skeleton.data() != data_.get()) {
        Log::Error("{}: cannot pose a skeleton of {}", data_->name, skeleton.data().name);
        return;
    }
    skeleton.SetToSetupPose();
    for (const auto& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (e && e->delay <= 0) e->animation()->Apply(skeleton, e->AnimationTime());
    }
}

}  // namespace engine
