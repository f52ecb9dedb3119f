/*
 * Calls listeners in the order they were added while letting them change the list. Removal only
 * marks a listener; DropRemoved erases the marked ones once no delivery is running, so the indices
 * Invoke walks by stay put.
 */
#include "engine/skeleton/TrackEvent.h"

#include <algorithm>

namespace engine {

int TrackEvent::Add(Callback fn) {
    const int id = nextId_++;
    listeners_.push_back({id, std::make_shared<Callback>(std::move(fn))});
    return id;
}

void TrackEvent::Remove(int id) {
    for (auto& l : listeners_)
        if (l.id == id) l.removed = true;
    DropRemoved();
}

void TrackEvent::Clear() {
    for (auto& l : listeners_) l.removed = true;
    DropRemoved();
}

bool TrackEvent::empty() const {
    return std::none_of(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.removed; });
}

void TrackEvent::Invoke(TrackEntry* entry) {
    // Counts deliveries in progress, even when a listener throws.
    struct Delivery {
        // Deliveries can nest when a listener invokes the event again; only the outermost one
        // brings the count to 0 and erases.
        TrackEvent& event;
        explicit Delivery(TrackEvent& e) : event(e) { ++event.delivering_; }
        ~Delivery() {
            --event.delivering_;
            event.DropRemoved();
        }
    } delivery(*this);
    // Fixed beforehand so that listeners added meanwhile wait. Indexing survives the reallocation
    // their arrival may cause.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (listeners_[i].removed) continue;
        std::shared_ptr<Callback> fn = listeners_[i].fn;
        (*fn)(entry);
    }
}

void TrackEvent::DropRemoved() {
    if (delivering_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
}

}  // namespace engine
