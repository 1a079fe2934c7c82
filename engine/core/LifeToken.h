#pragma once
// LifeToken: embedded in anything that says when it dies. Whoever must not
// outlive it keeps a watch on it (`Ref<T>`, event subscriptions, request
// callbacks) and reads the watch as expired once the owner is gone.

#include <concepts>
#include <memory>

namespace engine {

class LifeToken {
public:
    LifeToken() = default;
    // A copy is a new life: the copied object dies on its own.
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

}  // namespace engine
