#pragma once
// Engine services (HTTP client, storage, location, ...) installed by whoever
// composes the application, found by their interface type. Non-owning.

#include <typeindex>
#include <unordered_map>

namespace engine {

class ServiceLocator {
public:
    template <class T>
    void Set(T& service) {
        services[std::type_index(typeid(T))] = &service;
    }

    template <class T>
    void Remove() {
        services.erase(std::type_index(typeid(T)));
    }

    // The service installed for T, or nullptr.
    template <class T>
    T* Get() const {
        auto found = services.find(std::type_index(typeid(T)));
        return found == services.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<std::type_index, void*> services;
};

}  // namespace engine
