#pragma once
// Event<Args...>: an ordered list of callbacks owned by whoever raises it.
//
//   Subscribe(obj, &T::Method)     append a member callback
//   Unsubscribe(obj, &T::Method)   remove the most recently added equal one
//   Subscribe(function) -> id      append a free callback, removed by id
//   Unsubscribe(id)
//   Raise(args...)                 call every subscriber in order
//
// Raising is safe against listeners that subscribe, unsubscribe or destroy the
// event itself while it runs: callbacks added during a raise wait for the next
// one, callbacks removed during a raise are skipped, and a destroyed event stops
// calling. Only the owner should raise; expose `Event&` to subscribers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    Event() = default;
    ~Event() { state->destroyed = true; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Append(Entry{[object, method](Args... args) { (object->*method)(args...); }, MemberKey(object, method), 0});
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const Key key = MemberKey(object, method);
        auto& entries = state->entries;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].alive && entries[i].key == key) {
                Remove(i);
                return;
            }
        }
    }

    SubscriptionId Subscribe(std::function<void(Args...)> callback) {
        const SubscriptionId id = ++state->lastId;
        Append(Entry{std::move(callback), Key{}, id});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        auto& entries = state->entries;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].alive && entries[i].id == id) {
                Remove(i);
                return;
            }
        }
    }

    void Raise(Args... args) {
        std::shared_ptr<State> keep = state;
        const std::size_t count = keep->entries.size();
        ++keep->raising;
        for (std::size_t i = 0; i < count && !keep->destroyed; ++i) {
            if (!keep->entries[i].alive) continue;
            // Copied so that a listener unsubscribing itself cannot free the
            // callable while it runs.
            auto callback = keep->entries[i].callback;
            callback(args...);
        }
        if (--keep->raising == 0 && !keep->destroyed) Compact(*keep);
    }

    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const auto& entry : state->entries) count += entry.alive ? 1 : 0;
        return count;
    }

private:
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
        bool alive = true;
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

    void Append(Entry entry) { state->entries.push_back(std::move(entry)); }

    void Remove(std::size_t index) {
        state->entries[index].alive = false;
        if (state->raising == 0) Compact(*state);
    }

    static void Compact(State& s) {
        std::erase_if(s.entries, [](const Entry& entry) { return !entry.alive; });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace engine
