#pragma once
// Ref<T>: a designer reference to another object or component of the same
// scene (a scene-file field), held as a checked handle: once its target is
// destroyed it reads as null instead of pointing at freed memory.
//
//   Ref<Graphic> targetGraphic;   v.Field("targetGraphic", targetGraphic);
//   if (auto* graphic = targetGraphic.Get()) ...
//
// T is SceneObject, a component class or an interface a component implements.
// In a scene file it is the object's path ("Root/Panel"), the first component
// of kind T there, or null; a path that does not resolve is a scene error
// naming the field.

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Implicit, so code that found its collaborator assigns it as it would a pointer.
    Ref(T* target) { Reset(target); }

    T* Get() const { return watch.expired() ? nullptr : target; }
    T* operator->() const {
        assert(Get() != nullptr && "Ref used while empty or after its target died: check it first");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

    // The object that holds the target (the target itself for SceneObject), or
    // nullptr when the reference is empty or dead.
    const SceneObject* Holder() const { return Get() != nullptr ? holder : nullptr; }

private:
    void Reset(T* newTarget) {
        target = newTarget;
        holder = nullptr;
        watch.reset();
        if (newTarget == nullptr) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            holder = newTarget;
            watch = newTarget->Life().Watch();
        } else {
            const Component* component = nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                component = newTarget;
            } else {
                component = dynamic_cast<const Component*>(newTarget);
            }
            assert(component != nullptr && "Ref<T> targets components or interfaces that components implement");
            if (component == nullptr) {
                target = nullptr;
                return;
            }
            holder = &component->Object();
            watch = component->Life().Watch();
        }
    }

    T* target = nullptr;
    const SceneObject* holder = nullptr;
    std::weak_ptr<const void> watch;
};

template <class T>
struct FieldCodec<Ref<T>> {
    template <class Json>
    static Result<void> Read(const Json& json, Ref<T>& value, FieldReadContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        if (!json.is_string()) return Error("expected an object path");
        const std::string path = json.template get<std::string>();
        SceneObject* object = context.ResolveObject(path);
        if (object == nullptr) return Error("no object at " + path);
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            value = object;
        } else {
            T* component = object->GetComponent<std::remove_const_t<T>>();
            if (component == nullptr) return Error("no " + std::string(TypeName<T>()) + " on " + path);
            value = component;
        }
        return Success();
    }

    template <class Json>
    static Json Write(const Ref<T>& value, FieldWriteContext& context) {
        const SceneObject* holder = value.Holder();
        return holder == nullptr ? Json() : Json(context.PathOf(*holder));
    }
};

}  // namespace engine
