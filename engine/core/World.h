#pragma once
// World: the running engine. Owns the loaded scenes and runs the frame loop.
//
// One frame (Step), in this order:
//   1. Begin     the clock is read once; Time() is constant for the frame
//   2. Start     components awake since the last start phase get Start(), in
//                the order they woke (and those woken by a Start, after them),
//                so that what the previous frame created (a popup opened by a
//                sequence or a response) listens before this frame's input
//   3. Input     systems of the Input phase (front ends feed input here)
//   4. Start     again, for components that input woke
//   5. Update    every started, enabled component on an active object, in the
//                order they started
//   6. Resume    waiting sequences that are due, in the order they began
//                waiting; a time wait is due no earlier than the frame after
//                it began
//   7. Progress  systems of the Progress phase (HTTP exchanges, camera frames);
//                scenes being unloaded have their objects destroyed
//   8. Animate   systems of the Animate phase (tweens)
//   9. Physics   systems of the Physics phase (contacts)
//  10. Cleanup   objects destroyed during the frame get OnDestroy and are freed;
//                unload operations complete
//  11. Draw      systems of the Draw phase (front ends)
//
// Systems run in the order they were added within their phase; one added
// during its phase runs in that same pass, one removed is skipped from then on
// and the others still run. Everything runs on the frame-loop thread.
//
// Finding collaborators (docs/collaborators.md): reference groups for what is
// looked up by group ID; FindInScene for what lives in one named scene;
// Services() for platform services only; designer references (Ref<T>) between
// objects of one scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/ServiceLocator.h"
#include "engine/core/Time.h"

namespace engine {

struct Prefab;

enum class FramePhase { Input, Progress, Animate, Physics, Draw };

class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void OnFrame(World& world) = 0;
};

// Completion of a scene load or unload. Shared between the caller and the
// loader; done may already be true when the caller first looks.
struct AsyncOperation {
    bool done = false;
    bool succeeded = false;
    std::string error;
};

// Loading scenes by name, installed into the world by the scene module.
class ISceneLoading {
public:
    virtual ~ISceneLoading() = default;
    virtual std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) = 0;
    virtual std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) = 0;
    // A copy of `original` and its subtree as the last child of `parent`
    // (see SceneManager::Instantiate); loadings that make no copies say so.
    virtual Result<SceneObject*> Instantiate(const SceneObject& /*original*/, SceneObject& /*parent*/) {
        return Error("these scenes make no copies");
    }
    // A copy of a prefab's object as the last child of `parent`, active
    // unless the prefab's object says otherwise.
    virtual Result<SceneObject*> InstantiatePrefab(const Prefab& /*prefab*/, SceneObject& /*parent*/) {
        return Error("these scenes make no copies");
    }
};

class World {
public:
    explicit World(IClock& clock, std::uint64_t seed = std::random_device{}());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame on the world's clock.
    void Step();

    const FrameTime& Time() const { return time; }
    void SetTimeScale(float scale) { timeScale = scale; }
    engine::Random& Random() { return random; }
    ServiceLocator& Services() { return services; }
    Scheduler& Sequences() { return scheduler; }

    void AddSystem(FramePhase phase, IFrameSystem& system);
    void RemoveSystem(IFrameSystem& system);

    // Scenes. A new scene is built inactive; Activate makes every object of it
    // awake (pre-order) before any of them starts.
    Scene& CreateScene(std::string name);
    Scene& AddScene(std::unique_ptr<Scene> scene);
    void Activate(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes; }
    // Schedules the scene's destruction; the operation completes in the
    // Cleanup phase of this frame.
    std::shared_ptr<AsyncOperation> UnloadScene(Scene& scene);

    // Changes whenever an object or component is added, activated,
    // deactivated or freed, or a scene added, started or removed; views of
    // the scene graph (the UI tree) rebuild only when it has changed.
    std::uint64_t StructureVersion() const { return structureVersion; }

    void SetSceneLoading(ISceneLoading& loading) { sceneLoading = &loading; }
    // The installed scene loading; asserting when none was installed.
    ISceneLoading& Scenes() const;

    // A copy of `original` (a template object or a prefab's root) with its
    // subtree, made the last child of `parent` and as active as the original.
    // On failure the reason is logged and nothing is made (nullptr).
    SceneObject* Instantiate(const SceneObject& original, SceneObject& parent);
    // The same, placed at `position` in world space.
    SceneObject* Instantiate(const SceneObject& original, SceneObject& parent, Vector3 position);
    // A copy of a prefab's object, made the last child of `parent`, active
    // unless the prefab says otherwise; nullptr and a logged reason on failure.
    SceneObject* Instantiate(const Prefab& prefab, SceneObject& parent);

    // Destroys the object and its subtree at the end of this frame.
    void Destroy(SceneObject& object);

    // The first component of kind T inside the named loaded scene (see
    // Scene::FindComponent), or nullptr when no such scene is loaded and live.
    template <class T>
    T* FindInScene(std::string_view sceneName) const {
        const Scene* scene = FindScene(sceneName);
        return scene != nullptr && scene->Live() ? scene->FindComponent<T>() : nullptr;
    }

    // The first component of kind T on an active object of any loaded scene,
    // scenes in load order, objects in pre-order. For tests and the
    // composition root only: components find collaborators by the rule in
    // docs/collaborators.md.
    template <class T>
    T* FindComponent() const {
        for (const auto& scene : scenes) {
            if (!scene->Live()) continue;
            for (const auto& root : scene->Roots()) {
                if (auto* found = root->GetComponentInChildren<T>()) return found;
            }
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;

    void NoteStructureChange() { ++structureVersion; }
    void Awaken(Component& component);
    void RunStartPhase();
    void RunUpdatePhase();
    void RefreshTick(Component& component);
    void DropTick(Component& component);
    void CompactTicks();
    void RunSystems(FramePhase phase);
    void RunCleanup();
    void CompleteUnloads();

    struct System {
        FramePhase phase;
        IFrameSystem* system;
    };

    // First, so that it goes last: every scene's components live in it.
    std::unique_ptr<ComponentMemory, ComponentMemory::Abandoning> componentMemory{new ComponentMemory};
    IClock& clock;
    FrameTime time;
    float timeScale = 1.0F;
    double lastNow = 0.0;
    bool begun = false;
    engine::Random random;
    ServiceLocator services;
    Scheduler scheduler;
    ISceneLoading* sceneLoading = nullptr;

    std::vector<System> systems;
    int runningSystems = 0;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Component*> pendingStart;
    // Started components that tick, in start order; `live` says whether the
    // component ticks now (enabled, on an active object), so that the update
    // loop touches a component only to call it. Entries of dropped components
    // are emptied and squeezed out after the pass.
    struct Tick {
        Component* component;
        bool live;
    };
    std::vector<Tick> ticking;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Sequence> retiredSequences;
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<PendingUnload> pendingUnloads;
    bool ticksDropped = false;
    std::uint64_t structureVersion = 0;
};

}  // namespace engine
