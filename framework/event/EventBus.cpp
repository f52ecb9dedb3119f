#include "framework/event/EventBus.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace framework {

SubscriptionToken EventBus::Subscribe(EventId id, EventHandler handler) {
    if (!handler) {
        engine::Log::Warning("EventBus: an empty handler for event '{}' was not subscribed.", id.name());
        return 0;
    }
    auto sub = std::make_shared<Subscription>();
    sub->token = nextToken_++;
    sub->handler = std::move(handler);
    handlers_[id].push_back(sub);
    eventOfToken_.emplace(sub->token, id);
    return sub->token;
}

bool EventBus::Unsubscribe(SubscriptionToken token) {
    auto found = eventOfToken_.find(token);
    if (found == eventOfToken_.end()) {
        engine::Log::Warning("EventBus: token {} is not subscribed.", token);
        return false;
    }
    auto& list = handlers_[found->second];
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->token == token; });
    // A fire under way holds its own copy of the list; the flag keeps it from calling this one.
    (*it)->live = false;
    list.erase(it);
    eventOfToken_.erase(found);
    return true;
}

int EventBus::HandlerCount(EventId id) const {
    auto it = handlers_.find(id);
    return it == handlers_.end() ? 0 : int(it->second.size());
}

void EventBus::FireNow(const void* sender, const GameEventArgs& e) {
    auto it = handlers_.find(EventIdOf(e));
    if (it == handlers_.end()) return;
    // A copy, so that handlers subscribed or removed meanwhile leave this fire alone;
    // each entry is shared so that a handler stays alive while it runs.
    const auto snapshot = it->second;
    for (const auto& sub : snapshot)
        if (sub->live) sub->handler(sender, e);
}

void EventBus::Fire(const void* sender, std::shared_ptr<const GameEventArgs> e) {
    if (!e) {
        engine::Log::Warning("EventBus: an empty event was not queued.");
        return;
    }
    queue_.push_back({sender, std::move(e)});
}

void EventBus::Update() {
    auto due = std::move(queue_);
    queue_.clear();
    for (const auto& q : due) FireNow(q.sender, *q.args);
}

}  // namespace framework
