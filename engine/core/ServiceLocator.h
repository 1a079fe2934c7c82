#pragma once
// Platform services (HTTP client, storage, location, tracking, input, fonts,
// ...) installed by whoever composes the application, found by their
// interface type. Non-owning: the composer keeps them alive while installed.
//
//   Set<T>(service)   install (replacing one of the same type)
//   Get<T>()          the service, or nullptr
//   Remove<T>()
//
// A read-only service is installed as `Set<const T>` and found by
// `Get<const T>()`; `Get<const T>()` also finds a service installed as `T`.
// Only platform services belong here; see docs/collaborators.md for how
// components find one another.

#include <any>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace engine {

class ServiceLocator {
public:
    template <class T>
    void Set(T& service) {
        services[Key<T>()] = &service;
    }

    template <class T>
    void Remove() {
        services.erase(Key<T>());
    }

    template <class T>
    T* Get() const {
        if (auto found = services.find(Key<T>()); found != services.end()) return std::any_cast<T*>(found->second);
        if constexpr (std::is_const_v<T>) return Get<std::remove_const_t<T>>();
        return nullptr;
    }

private:
    // typeid drops const; the tag keeps read-only and writable services apart.
    template <class T>
    struct Tag {};
    template <class T>
    static std::type_index Key() {
        return std::type_index(typeid(Tag<T>));
    }

    // Each value holds exactly a T* for its key's T.
    std::unordered_map<std::type_index, std::any> services;
};

}  // namespace engine
