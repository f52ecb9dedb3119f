#pragma once
// The listeners of a button's click, called in the order they were added. A
// listener may add or remove listeners while the click is being handed out;
// the change applies from the next click.
#include <functional>
#include <vector>

namespace engine {

class ButtonClickedEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }
    void Invoke() const {
        const std::vector<std::function<void()>> calls = listeners_;
        for (const auto& call : calls)
            if (call) call();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
