/*
 * Tests how an event calls its subscribers, and what happens when the list, a subscriber or the
 * event itself goes away during a raise. Callbacks append to a shared list of texts, so one
 * comparison checks both who was called and in which order. Subscriptions come in three forms:
 * object and method, plain function, and function tied to an owner. The first is removed by naming
 * the same pair again, the second by the id that Subscribe returned, and those with an object or
 * owner also end when it dies.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes its name and the value, so "a7" means that a was raised with 7. The list is borrowed and
// has to outlive the listener. The life token ends with the listener, which is how a subscription
// can tell that its object is gone.
struct Listener {
    Listener(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}
    std::vector<std::string>* calls;
    std::string name;
    engine::LifeToken life;
    const engine::LifeToken& Life() const { return life; }
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    // Has the signature of OnValue, so only the method itself tells the two subscriptions of one
    // object apart.
    void OnOther(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

TEST(Event, RaisesInSubscriptionOrderAndNothingWhenEmpty) {
    engine::Event<int> event;
    event.Raise(1);
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe([&](int value) { calls.push_back("f" + std::to_string(value)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "f7"}));
}

TEST(Event, UnsubscribeRemovesOnlyTheMostRecentEqualCallback) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);

    event.Unsubscribe(&a, &Listener::OnValue);  // the third subscription
    event.Raise(1);
    // The position shows which duplicate went. Had the first been removed instead of the third,
    // the order would be b1, a1, aother1.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "aother1"}));

    calls.clear();
    event.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: nothing changes
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);  // none left: nothing changes
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "aother2"}));
}

TEST(Event, FunctionSubscriptionsAreRemovedById) {
    engine::Event<> event;
    int first = 0;
    int second = 0;
    // Two lambdas cannot be compared for equality, so the returned id is the only handle for
    // taking one out again.
    const auto id = event.Subscribe([&] { ++first; });
    event.Subscribe([&] { ++second; });
    event.Unsubscribe(id);
    event.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Event, ListenersMayChangeTheListOrDestroyTheEventWhileItRaises) {
    std::vector<std::string> calls;
    Listener later{&calls, "late"};
    auto event = std::make_unique<engine::Event<int>>();
    // Declared before the call because the lambda captures it by reference. It is read only during
    // a raise, when the returned id has long been assigned.
    engine::SubscriptionId self = 0;
    self = event->Subscribe([&](int) {
        calls.push_back("self");
        event->Unsubscribe(self);
        event->Subscribe(&later, &Listener::OnValue);  // waits for the next raise
    });
    event->Subscribe([&](int) { calls.push_back("second"); });
    event->Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));

    calls.clear();
    // The list is now second, late, this one and the last. Resetting the pointer destroys the
    // event while its own Raise is still on the stack, so Raise may not touch the event again and
    // the last callback is dropped.
    event->Subscribe([&](int) { event.reset(); });
    event->Subscribe([&](int) { calls.push_back("after destruction"); });
    event->Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late2"}));
    EXPECT_EQ(event, nullptr);
}

TEST(Event, SubscriptionsOfADeadOwnerEndWithIt) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    auto member = std::make_unique<Listener>(&calls, "member");
    auto owner = std::make_unique<Listener>(&calls, "owner");
    event.Subscribe(member.get(), &Listener::OnValue);
    // The lambda holds a raw pointer, which stays valid only because passing *owner ties the
    // subscription to the owner's life. Without that owner argument the raise below would call
    // into freed memory.
    event.Subscribe(*owner, [&, raw = owner.get()](int value) { raw->OnOther(value); });
    event.Subscribe([&](int value) { calls.push_back("free" + std::to_string(value)); });
    EXPECT_EQ(event.SubscriberCount(), 3u);

    member.reset();
    owner.reset();
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"free1"}));
    // The two dead subscriptions no longer count, so three have become one without any
    // Unsubscribe.
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, AListenerDestroyingALaterSubscriberMidRaiseSkipsIt) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    auto victim = std::make_unique<Listener>(&calls, "victim");
    Listener survivor{&calls, "survivor"};
    // Subscribed first, so the victim is still on the list when the raise begins and dies before
    // its turn. Life therefore has to be checked as each subscriber is reached, not once at the
    // start.
    event.Subscribe([&](int) { victim.reset(); });
    event.Subscribe(victim.get(), &Listener::OnValue);
    event.Subscribe(&survivor, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"survivor3"}));
}

// Tests at compile time whether Raise(1) can be called on the type, so a missing or inaccessible
// Raise gives false instead of an error.
template <class E>
concept CanRaise = requires(E& event) { event.Raise(1); };

TEST(Event, OthersSeeOnlyTheSubscribeView) {
    engine::Event<int> event;
    engine::EventView<int>& view = event.View();
    int got = 0;
    view.Subscribe([&](int value) { got = value; });
    // The second half keeps the check honest: a concept that was false for every type would
    // satisfy the first half alone.
    static_assert(!CanRaise<engine::EventView<int>> && CanRaise<engine::Event<int>>, "only the owner raises");
    event.Raise(5);
    EXPECT_EQ(got, 5);
}

}  // namespace
