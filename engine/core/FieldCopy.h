#pragma once
// Copying a component's designer fields into a fresh component of the same
// type through its Visit list, the way a copy of a template or a prefab is
// made: no JSON between the two, so a copy costs what its fields cost.
//
//   CopyFields(from, to, copies)
//
// Every listed field of `from` is copied into `to`; what the list leaves out
// keeps the fresh component's default, as when the fields are read from a
// file. References (Ref<T>, T*, SceneObject*, in vectors, maps and nested
// records too) that point into the copied subtree point at the copy's
// counterparts in `copies`; other references and assets are shared.

#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Which object and component of a copy stands for which of the original.
class CopyCounterparts {
public:
    void Add(const SceneObject& original, SceneObject& copy) { objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components[&original] = &copy; }

    // The counterpart in the copy, or the original itself when it lies
    // outside the copied subtree.
    template <class T>
    T* Of(T* original) const {
        if (original == nullptr) return nullptr;
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            auto found = objects.find(original);
            return found == objects.end() ? original : found->second;
        } else {
            const Component* component = nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                component = original;
            } else {
                component = dynamic_cast<const Component*>(original);
            }
            auto found = components.find(component);
            if (found == components.end()) return original;
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(found->second);
            } else {
                return dynamic_cast<T*>(found->second);
            }
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

namespace field_copy_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct Container : std::false_type {};
template <class T, class A>
struct Container<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class K, class V, class C, class A>
struct Container<std::map<K, V, C, A>> : std::true_type {
    using Element = V;
};
template <class T>
struct Container<std::optional<T>> : std::true_type {
    using Element = T;
};

// Whether a value may hold a reference to remap; all others are assigned.
template <class T>
constexpr bool MayRefer() {
    if constexpr (IsRef<T>::value || std::is_pointer_v<T> || VisitableRecord<T>) {
        return true;
    } else if constexpr (Container<T>::value) {
        return MayRefer<typename Container<T>::Element>();
    } else {
        return false;
    }
}

// The addresses of a record's fields, in listed order.
struct Addresses {
    std::vector<const void*> fields;
    template <class F>
    void Field(const char*, F& field) {
        fields.push_back(&field);
    }
};

template <class F>
void CopyValue(const F& from, F& to, const CopyCounterparts& copies);

// Visits the fresh record in the same order, so the n-th field it names is
// the n-th of the original and of the same type.
class Assigner {
public:
    Assigner(const std::vector<const void*>& from, const CopyCounterparts& copies) : from(from), copies(copies) {}

    template <class F>
    void Field(const char*, F& field) {
        CopyValue(*static_cast<const F*>(from[next++]), field, copies);
    }

private:
    const std::vector<const void*>& from;
    const CopyCounterparts& copies;
    std::size_t next = 0;
};

template <class F>
void CopyValue(const F& from, F& to, const CopyCounterparts& copies) {
    if constexpr (!MayRefer<F>()) {
        to = from;
    } else if constexpr (IsRef<F>::value) {
        to = copies.Of(from.Get());
    } else if constexpr (std::is_pointer_v<F>) {
        to = copies.Of(from);
    } else if constexpr (VisitableRecord<F>) {
        Addresses addresses;
        // The field list is one member for every visitor; this one only reads.
        const_cast<F&>(from).Visit(addresses);
        Assigner assigner(addresses.fields, copies);
        to.Visit(assigner);
    } else if constexpr (Container<F>::value) {
        if constexpr (std::is_same_v<F, std::optional<typename Container<F>::Element>>) {
            to.reset();
            if (from) CopyValue(*from, to.emplace(), copies);
        } else if constexpr (std::is_same_v<F, std::vector<typename Container<F>::Element,
                                                           typename F::allocator_type>>) {
            to.clear();
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], copies);
        } else {
            to.clear();
            for (const auto& [key, value] : from) CopyValue(value, to[key], copies);
        }
    }
}

}  // namespace field_copy_detail

template <class T>
void CopyFields(const T& from, T& to, const CopyCounterparts& copies) {
    field_copy_detail::CopyValue(from, to, copies);
}

}  // namespace engine
