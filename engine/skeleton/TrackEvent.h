#pragma once
// A list of callbacks for one kind of track-entry event (completion, end).
// Listeners may add or remove listeners, themselves included, while the
// event is being delivered: a removed one is not called again, an added one
// first hears the next delivery.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TrackEntry;

class TrackEvent {
public:
    using Callback = std::function<void(TrackEntry*)>;

    // Returns an id for Remove.
    int Add(Callback fn);
    int operator+=(Callback fn) { return Add(std::move(fn)); }
    void Remove(int id);
    void Clear();
    bool empty() const;
    void Invoke(TrackEntry* entry);

private:
    struct Listener {
        int id;
        std::shared_ptr<Callback> fn;  // shared so that a running callback outlives its removal
        bool removed = false;
    };
    void DropRemoved();

    std::vector<Listener> listeners_;
    int nextId_ = 1;
    int delivering_ = 0;
};

}  // namespace engine
