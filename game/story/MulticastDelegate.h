#pragma once
// A list of callbacks called together, in the order they were added. Adding
// gives back a handle by which exactly that callback is taken away again;
// Set replaces the whole list by one callback. A callback may add or remove
// callbacks while the list is being called; the change applies from the next call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Game {

template <class... Args>
class MulticastDelegate {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = uint64_t;

    Handle Add(Handler handler) {
        const Handle handle = nextHandle_++;
        entries_.push_back({handle, std::move(handler)});
        return handle;
    }
    Handle operator+=(Handler handler) { return Add(std::move(handler)); }

    // False when the handle is not (or no longer) in the list.
    bool Remove(Handle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->handle == handle) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    bool operator-=(Handle handle) { return Remove(handle); }

    // The list becomes `handler` alone (or empty, for an empty handler).
    Handle Set(Handler handler) {
        entries_.clear();
        return handler ? Add(std::move(handler)) : 0;
    }
    void Clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    int count() const { return int(entries_.size()); }
    explicit operator bool() const { return !empty(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> calls = entries_;
        for (const Entry& e : calls)
            if (e.handler) e.handler(args...);
    }

private:
    struct Entry {
        Handle handle;
        Handler handler;
    };
    std::vector<Entry> entries_;
    Handle nextHandle_ = 1;
};

}  // namespace Game
