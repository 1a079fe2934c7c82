#pragma once
// Handle<T>: a non-owning reference that knows when its target is gone.
// Tweens, timers and sequences hold these so that a destroyed target makes them
// do nothing instead of touching freed memory.

#include <concepts>
#include <memory>

namespace engine {

// Embedded in anything that hands out handles; dies with its owner.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const void> Watch() const { return alive; }

private:
    std::shared_ptr<const void> alive = std::make_shared<int>(0);
};

// Anything that says when it dies: components, scene objects and any class
// with a LifeToken member behind a `Life()` accessor. Subscriptions and
// request callbacks of such an owner end with it.
template <class T>
concept HasLife = requires(const T& owner) {
    { owner.Life() } -> std::same_as<const LifeToken&>;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& token) : target(target), watch(token.Watch()) {}

    // The target while it lives, otherwise nullptr.
    T* Get() const { return watch.expired() ? nullptr : target; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* target = nullptr;
    std::weak_ptr<const void> watch;
};

}  // namespace engine
