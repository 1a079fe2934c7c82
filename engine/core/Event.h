#pragma once
// Event<Args...>: an ordered list of callbacks that only its owner raises.
// Others get the subscribe-only view, `EventView<Args...>&`.
//
//   Subscribe(obj, &T::Method)          append a member callback; it ends when obj dies
//   Unsubscribe(obj, &T::Method)        remove the most recently added equal one
//   Subscribe(owner, function) -> id    append a free callback that ends when owner dies
//   Subscribe(function) -> id           append a free callback, removed only by id
//   Unsubscribe(id)
//   Raise(args...)                      (Event only) call every subscriber in order
//
// A member callback's object must say when it dies (`HasLife`: components,
// scene objects, anything with a LifeToken behind `Life()`), so nobody has to
// remember to unsubscribe for safety. Raising is safe against listeners that
// subscribe, unsubscribe, destroy other subscribers or destroy the event
// itself while it runs: callbacks added during a raise wait for the next one,
// callbacks removed or whose owner died during a raise are skipped, and a
// destroyed event stops calling.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class EventView {
public:
    EventView(const EventView&) = delete;
    EventView& operator=(const EventView&) = delete;

    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        static_assert(HasLife<T>,
                      "A member subscription needs an object that says when it dies: give the class a LifeToken "
                      "and a `const LifeToken& Life() const`, or subscribe a free callback with an owner");
        Append(Entry{[object, method](Args... args) { (object->*method)(args...); }, MemberKey(object, method), 0,
                     object->Life().Watch(), true});
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const Key key = MemberKey(object, method);
        RemoveLast([&](const Entry& entry) { return entry.key == key; });
    }

    template <class Owner>
        requires HasLife<Owner>
    SubscriptionId Subscribe(const Owner& owner, std::function<void(Args...)> callback) {
        const SubscriptionId id = ++state->lastId;
        Append(Entry{std::move(callback), Key{}, id, owner.Life().Watch(), true});
        return id;
    }

    // For callbacks that refer to nothing that can die before the event does.
    SubscriptionId Subscribe(std::function<void(Args...)> callback) {
        const SubscriptionId id = ++state->lastId;
        Append(Entry{std::move(callback), Key{}, id, {}, false});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveLast([&](const Entry& entry) { return entry.id == id; });
    }

    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const auto& entry : state->entries) count += entry.Live() ? 1 : 0;
        return count;
    }

protected:
    EventView() = default;
    ~EventView() { state->destroyed = true; }

    // Identity of a member callback: the object, the member pointer's type and
    // its bytes. Member pointers of one class compare equal by their bytes.
    struct Key {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const Key& other) const {
            return object == other.object && type != nullptr && other.type != nullptr && *type == *other.type &&
                   bytes == other.bytes;
        }
    };

    struct Entry {
        std::function<void(Args...)> callback;
        Key key;
        SubscriptionId id = 0;
        std::weak_ptr<const void> owner;
        bool owned = false;
        bool alive = true;

        bool Live() const { return alive && !(owned && owner.expired()); }
    };

    struct State {
        std::vector<Entry> entries;
        int raising = 0;
        bool destroyed = false;
        SubscriptionId lastId = 0;
    };

    template <class T, class M>
    static Key MemberKey(T* object, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer larger than expected");
        Key key;
        key.object = object;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }

    void Append(Entry entry) {
        // Entries of dead owners are dropped here too, so an event whose
        // subscribers come and go with screens does not grow.
        if (state->raising == 0) Compact(*state);
        state->entries.push_back(std::move(entry));
    }

    template <class Match>
    void RemoveLast(Match match) {
        auto& entries = state->entries;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].Live() && match(entries[i])) {
                entries[i].alive = false;
                if (state->raising == 0) Compact(*state);
                return;
            }
        }
    }

    static void Compact(State& s) {
        std::erase_if(s.entries, [](const Entry& entry) { return !entry.Live(); });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

template <class... Args>
class Event final : public EventView<Args...> {
public:
    Event() = default;

    // What the owner hands to subscribers.
    EventView<Args...>& View() { return *this; }

    void Raise(Args... args) {
        std::shared_ptr<typename EventView<Args...>::State> keep = this->state;
        const std::size_t count = keep->entries.size();
        ++keep->raising;
        for (std::size_t i = 0; i < count && !keep->destroyed; ++i) {
            if (!keep->entries[i].Live()) continue;
            // Copied so that a listener unsubscribing itself cannot free the
            // callable while it runs.
            auto callback = keep->entries[i].callback;
            callback(args...);
        }
        if (--keep->raising == 0 && !keep->destroyed) EventView<Args...>::Compact(*keep);
    }
};

}  // namespace engine
