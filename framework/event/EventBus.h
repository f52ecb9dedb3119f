#pragma once
// Events by id: handlers subscribe and get a token back; an event is fired at
// once (FireNow) or kept for the framework's next update (Fire). A handler may
// unsubscribe itself or others and subscribe new ones while an event is being
// fired; new handlers hear from the next fire on.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/event/GameEventArgs.h"

namespace framework {

using SubscriptionToken = uint64_t;
using EventHandler = std::function<void(const void* sender, const GameEventArgs& e)>;

class EventBus {
public:
    SubscriptionToken Subscribe(EventId id, EventHandler handler);
    // A handler for one kind of event, given its arguments as that kind.
    template <class T>
    SubscriptionToken Subscribe(std::function<void(const void* sender, const T& e)> handler) {
        return Subscribe(EventIdOf<T>(), [h = std::move(handler)](const void* sender, const GameEventArgs& e) {
            h(sender, static_cast<const T&>(e));
        });
    }
    // False (and a warning) for a token that is not subscribed.
    bool Unsubscribe(SubscriptionToken token);
    int HandlerCount(EventId id) const;

    // Calls every handler of the event now.
    void FireNow(const void* sender, const GameEventArgs& e);
    // Calls the handlers in the framework's next update.
    void Fire(const void* sender, std::shared_ptr<const GameEventArgs> e);
    // Fires the events queued before this call, in the order they were queued.
    void Update();

private:
    struct Subscription {
        SubscriptionToken token = 0;
        EventHandler handler;
        bool live = true;
    };
    struct Queued {
        const void* sender;
        std::shared_ptr<const GameEventArgs> args;
    };

    std::unordered_map<EventId, std::vector<std::shared_ptr<Subscription>>> handlers_;
    std::unordered_map<SubscriptionToken, EventId> eventOfToken_;
    std::vector<Queued> queue_;
    SubscriptionToken nextToken_ = 1;
};

}  // namespace framework
