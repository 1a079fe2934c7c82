#pragma once
// Copies of designer-made prefabs, for screens that make their parts on
// demand (message popups, reward tiles).
//
//   CopyPrefab(owner, prefab, parent)   a copy of the prefab, active, as parent's last child, or nullptr (logged)
//   ComponentOfCopy<T>(copy)            the T on the copy's root, or nullptr (logged, copy destroyed)

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace app {

engine::SceneObject* CopyPrefab(engine::Component& owner, const std::shared_ptr<const engine::Prefab>& prefab,
                                engine::SceneObject* parent);

template <class T>
T* ComponentOfCopy(engine::SceneObject& copy) {
    if (T* component = copy.GetComponent<T>()) return component;
    engine::Log::Error("The prefab of " + copy.Path() + " has no " + std::string(engine::TypeName<T>()) +
                       " on its root");
    copy.World().Destroy(copy);
    return nullptr;
}

}  // namespace app
