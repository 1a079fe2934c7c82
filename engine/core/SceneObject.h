#pragma once
// SceneObject: a node of the scene graph. Owns its children and components; is
// owned by its parent or, at the top, by its scene.
//
//   Name(), Path()                 "Root/Panel/Button"
//   Parent(), Children(), Child(name)
//   SetActive(), ActiveSelf(), ActiveInHierarchy()
//   Layer(), SetLayer(0..31)       the physics and camera layer
//   AddComponent<T>(args...)       creates it now; awake at once if the object is live and active
//   GetComponent<T>()              on this object only
//   GetComponentInChildren<T>()    this object, then active descendants, pre-order
//   GetComponentsInChildren<T>()   every match of that walk, in walk order
//   CreateChild(name)              a new, active child (last in child order)
//
// T may be a concrete component or any interface a component implements. Lookups
// skip inactive objects, the object itself included.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
class Scene;

class SceneObject {
public:
    SceneObject(engine::World& world, Scene& scene, SceneObject* parent, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string Path() const;
    SceneObject* Parent() const { return parent; }
    Scene& OwnerScene() const { return *scene; }
    engine::World& World() const { return *world; }

    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    // The first direct child of that name, or nullptr.
    SceneObject* Child(std::string_view childName) const;
    // A descendant by a relative path "A/B/C", or nullptr.
    SceneObject* Find(std::string_view relativePath) const;
    SceneObject& CreateChild(std::string childName);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // True once the object's scene is running; before that it is being built.
    bool Live() const { return live; }
    bool PendingDestroy() const { return pendingDestroy; }

    Transform& GetTransform() const { return *transform; }

    static constexpr int LayerCount = 32;
    int Layer() const { return layer; }
    void SetLayer(int value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = Memory().Make<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    // Takes a component made elsewhere (the component registry).
    Component& Attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren() const {
        if (!activeInHierarchy) return nullptr;
        if (auto* match = GetComponent<T>()) return match;
        for (const auto& child : children) {
            if (auto* match = child->GetComponentInChildren<T>()) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found;
        CollectInChildren(found);
        return found;
    }

    const LifeToken& Life() const { return life; }

private:
    friend class World;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& found) const {
        if (!activeInHierarchy) return;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const auto& child : children) child->CollectInChildren(found);
    }

    ComponentMemory& Memory() const;

    // Recomputes activeInHierarchy below a change and runs the moments it causes.
    void PropagateActive(bool parentActive);
    void MakeLive();

    engine::World* world;
    Scene* scene;
    SceneObject* parent;
    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool live = false;
    bool pendingDestroy = false;
    int layer = 0;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
    LifeToken life;
};

// A loaded scene: a name and its top-level objects, in file order.
class Scene {
public:
    Scene(engine::World& world, std::string name) : world(&world), name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    SceneObject& CreateRoot(std::string objectName);
    // An object by its path "Root/Child", or nullptr.
    SceneObject* Find(std::string_view path) const;
    bool Live() const { return live; }

    // The first component of kind T on an active object of this scene, roots
    // in file order, each in pre-order; how a controller finds what the game
    // finds "among the loaded scene objects" once its scene has loaded.
    template <class T>
    T* FindComponent() const {
        for (const auto& root : roots) {
            if (auto* found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class World;
    engine::World* world;
    std::string name;
    bool live = false;
    bool unloading = false;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace engine
