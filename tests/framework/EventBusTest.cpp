/*
 * Checks who hears an event and when, above all if handlers change the bus while it is firing.
 * FireNow calls the handlers before it returns, whereas Fire queues the event until Update.
 * Handlers write a name and the event's number into one list, so a single comparison covers both
 * the order and the absence of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventBus.h"
#include "tests/framework/LogCapture.h"

using framework::EventBus;
using framework::GameEventArgs;
using framework::SubscriptionToken;

namespace {

// The number tells one fire from the next in the record: "a2" means that handler a heard the
// second event.
class PingArgs : public GameEventArgs {
public:
    explicit PingArgs(int n) : n(n) {}
    int n;
};
class PongArgs : public GameEventArgs {};

class EventBusTest : public ::testing::Test {
protected:
    // Subscribes a handler that records `name` and then runs `extra`.
    SubscriptionToken Listen(const std::string& name, std::function<void()> extra = {}) {
        return bus.Subscribe<PingArgs>([this, name, extra](const void*, const PingArgs& e) {
            heard.push_back(name + std::to_string(e.n));
            if (extra) extra();
        });
    }
    EventBus bus;
    std::vector<std::string> heard;
};

TEST_F(EventBusTest, HandlersRunInSubscriptionOrderForTheirEventOnly) {
    Listen("a");
    Listen("b");
    int pongs = 0;
    bus.Subscribe<PongArgs>([&](const void*, const PongArgs&) { ++pongs; });
    bus.FireNow(this, PingArgs(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(pongs, 0);
}

TEST_F(EventBusTest, HandlerThatUnsubscribesItselfDuringAFire) {
    SubscriptionToken self = 0;
    Listen("a");
    // The lambda holds self by reference because the token exists only after Listen returns; a
    // copy would still be 0 when the event fires.
    self = Listen("self", [&] { bus.Unsubscribe(self); });
    Listen("c");
    bus.FireNow(this, PingArgs(1));
    bus.FireNow(this, PingArgs(2));
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "self1", "c1", "a2", "c2"}));
}

TEST_F(EventBusTest, HandlerRemovedByAnEarlierOneIsNotCalledInThatFire) {
    SubscriptionToken later = 0;
    Listen("first", [&] {
        // Sets the token to 0 as it is used, so that a further fire would not unsubscribe it a
        // second time.
        if (later) bus.Unsubscribe(std::exchange(later, 0));
    });
    later = Listen("later");
    bus.FireNow(this, PingArgs(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"first1"}));
    EXPECT_EQ(bus.HandlerCount(framework::EventIdOf<PingArgs>()), 1);
}

TEST_F(EventBusTest, HandlerSubscribedDuringAFireHearsFromTheNextFire) {
    bool added = false;
    Listen("a", [&] {
        // Subscribes once, on the first fire. The missing "new1" below shows that a handler added
        // during a fire waits for the next.
        if (!std::exchange(added, true)) Listen("new");
    });
    bus.FireNow(this, PingArgs(1));
    bus.FireNow(this, PingArgs(2));
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "new2"}));
}

TEST_F(EventBusTest, QueuedEventsWaitForTheUpdateAndThoseFiredThenWaitForTheNext) {
    const void* sender = nullptr;
    bus.Subscribe<PingArgs>([&](const void* s, const PingArgs& e) {
        sender = s;
        heard.push_back("q" + std::to_string(e.n));
        // Queues event 3 in the middle of an Update. It must wait for the next one, otherwise a
        // handler that keeps firing events could hold a single Update for ever.
        if (e.n == 1) bus.Fire(this, std::make_shared<PingArgs>(3));
    });
    bus.Fire(this, std::make_shared<PingArgs>(1));
    bus.Fire(this, std::make_shared<PingArgs>(2));
    EXPECT_TRUE(heard.empty());
    bus.Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"q1", "q2"}));
    EXPECT_EQ(sender, this);
    bus.Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"q1", "q2", "q3"}));
}

TEST_F(EventBusTest, UnsubscribingAnUnknownTokenWarns) {
    framework_test::LogCapture log;
    const SubscriptionToken t = Listen("a");
    EXPECT_TRUE(bus.Unsubscribe(t));
    // A token is spent after its first use: the second attempt returns false and logs a warning.
    EXPECT_FALSE(bus.Unsubscribe(t));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "not subscribed"));
    bus.FireNow(this, PingArgs(1));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
