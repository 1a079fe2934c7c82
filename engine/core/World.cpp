#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {

World::World(IClock& clock, std::uint64_t seed) : clock(clock), random(seed) {}

World::~World() {
    for (auto& scene : scenes) {
        for (auto& root : scene->roots) Destroy(*root);
    }
    RunCleanup();
    scenes.clear();
    retiredSequences.clear();
}

void World::Step() {
    const double now = clock.Now();
    // The first frame has no predecessor, so its deltas are 0.
    if (!begun) {
        lastNow = now;
        begun = true;
    }
    // A clock that steps back counts as no time passed. With timeScale 0.5, 0.02 s of wall time
    // gives a deltaTime of 0.01 while unscaledDeltaTime stays 0.02.
    const double elapsed = std::max(0.0, now - lastNow);
    lastNow = now;
    time.unscaledDeltaTime = static_cast<float>(elapsed);
    time.deltaTime = static_cast<float>(elapsed * timeScale);
    time.timeScale = timeScale;
    time.time += elapsed * timeScale;
    time.unscaledTime += elapsed;
    ++time.frameCount;
    scheduler.SetNow(time.time, time.unscaledTime, time.frameCount);

    RunStartPhase();
    RunSystems(FramePhase::Input);
    RunStartPhase();
    RunUpdatePhase();
    scheduler.Resume(time.time, time.unscaledTime, time.frameCount);
    RunSystems(FramePhase::Progress);
    CompleteUnloads();
    RunSystems(FramePhase::Animate);
    RunSystems(FramePhase::Physics);
    RunCleanup();
    RunSystems(FramePhase::Draw);
}

void World::AddSystem(FramePhase phase, IFrameSystem& system) { systems.push_back(System{phase, &system}); }

void World::RemoveSystem(IFrameSystem& system) {
    // While systems run, erasing would shift the next one into the slot just
    // visited; the entry is emptied instead and dropped after the pass.
    for (System& entry : systems) {
        if (entry.system == &system) entry.system = nullptr;
    }
    if (runningSystems == 0) std::erase_if(systems, [](const System& entry) { return entry.system == nullptr; });
}

void World::RunSystems(FramePhase phase) {
    // A counter rather than a flag, because an OnFrame may lead to a nested pass; entries emptied
    // by RemoveSystem are dropped only when the outermost pass ends.
    ++runningSystems;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].phase == phase && systems[i].system != nullptr) systems[i].system->OnFrame(*this);
    }
    if (--runningSystems == 0) std::erase_if(systems, [](const System& entry) { return entry.system == nullptr; });
}

Scene& World::CreateScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    NoteStructureChange();
    return *scenes.back();
}

Scene& World::AddScene(std::unique_ptr<Scene> scene) {
    scenes.push_back(std::move(scene));
    NoteStructureChange();
    return *scenes.back();
}

void World::Activate(Scene& scene) {
    if (scene.live) return;
    scene.live = true;
    NoteStructureChange();
    for (std::size_t i = 0; i < scene.roots.size(); ++i) scene.roots[i]->MakeLive();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        // A scene on its way out is passed over, so another loaded scene of the same name can be
        // found instead.
        if (scene->Name() == name && !scene->unloading) return scene.get();
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> World::UnloadScene(Scene& scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // A second request gets its own operation, already done and failed; the first one is still
    // completed by RunCleanup.
    if (scene.unloading) {
        operation->done = true;
        operation->error = "scene " + scene.Name() + " is already unloading";
        return operation;
    }
    scene.unloading = true;
    pendingUnloads.push_back(PendingUnload{&scene, operation});
    return operation;
}

ISceneLoading& World::Scenes() const {
    assert(sceneLoading != nullptr && "No scene loading installed: call World::SetSceneLoading first");
    return *sceneLoading;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject& parent) {
    if (sceneLoading == nullptr) {
        Log::Error("Cannot copy " + original.Path() + ": no scene loading is installed");
        return nullptr;
    }
    auto copy = sceneLoading->Instantiate(original, parent);
    if (!copy) {
        Log::Error("Cannot copy " + original.Path() + ": " + copy.Failure().Text());
        return nullptr;
    }
    return copy.Value();
}

SceneObject* World::Instantiate(const Prefab& prefab, SceneObject& parent) {
    if (sceneLoading == nullptr) {
        Log::Error("Cannot copy " + prefab.file + ": no scene loading is installed");
        return nullptr;
    }
    auto copy = sceneLoading->InstantiatePrefab(prefab, parent);
    if (!copy) {
        Log::Error("Cannot copy " + prefab.file + ": " + copy.Failure().Text());
        return nullptr;
    }
    return copy.Value();
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject& parent, Vector3 position) {
    SceneObject* copy = Instantiate(original, parent);
    if (copy != nullptr) copy->GetTransform().SetPosition(position);
    return copy;
}

void World::Destroy(SceneObject& object) {
    // The flag keeps an object from entering the queue twice. Descendants are not marked here;
    // MarkDestroyed reaches them during cleanup.
    if (object.pendingDestroy) return;
    object.pendingDestroy = true;
    destroyQueue.push_back(&object);
}

void World::Awaken(Component& component) {
    component.awakened = true;
    component.Awake();
    // A component destroyed during its own Awake is neither enabled nor queued for Start.
    if (component.destroyed) return;
    component.OnEnable();
    pendingStart.push_back(&component);
}

void World::RunStartPhase() {
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        if (component->destroyed || component->started) continue;
        if (!component->Object().ActiveInHierarchy() || component->Object().PendingDestroy()) {
            waiting.push_back(component);
            continue;
        }
        component->started = true;
        if (component->ticks) {
            component->tickSlot = static_cast<std::uint32_t>(ticking.size());
            ticking.push_back(Tick{component, component->enabled});
        }
        component->Start();
    }
    pendingStart = std::move(waiting);
}

void World::RunUpdatePhase() {
    // Components of one size sit in memory in the order they were made, but
    // a scene mixes sizes and reuses freed places; asking for the one a few
    // places ahead keeps the loop from waiting on memory in large scenes.
    // Nothing adds to the list while it is walked: components join it in the
    // start phase.
    constexpr std::size_t Ahead = 24;
    const Tick* ticks = ticking.data();
    const std::size_t count = ticking.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            const auto* ahead = reinterpret_cast<const char*>(ticks[i + Ahead].component);
            __builtin_prefetch(ahead);
        }
        if (ticks[i].live) ticks[i].component->Update();
    }
    CompactTicks();
}

void World::RefreshTick(Component& component) {
    ticking[component.tickSlot].live = component.enabled && component.Object().ActiveInHierarchy();
}

void World::DropTick(Component& component) {
    if (component.tickSlot == Component::NoTickSlot) return;
    ticking[component.tickSlot] = Tick{nullptr, false};
    component.tickSlot = Component::NoTickSlot;
    ticksDropped = true;
}

void World::CompactTicks() {
    if (!ticksDropped) return;
    ticksDropped = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ticking.size(); ++i) {
        if (ticking[i].component == nullptr) continue;
        if (kept != i) {
            ticking[kept] = ticking[i];
            ticking[kept].component->tickSlot = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    ticking.resize(kept);
}

void World::CompleteUnloads() {
    // Only queues the roots; the operations are finished by RunCleanup. A second call in the same
    // frame adds no root twice, because Destroy ignores objects already queued.
    for (auto& unload : pendingUnloads) {
        for (auto& root : unload.scene->roots) Destroy(*root);
    }
}

namespace {

// Collects components without setting any flag, children before their parent, so OnDestroy runs
// through a subtree from the leaves up.
void MarkDestroyed(SceneObject& object, std::vector<Component*>& destroyed) {
    for (const auto& child : object.Children()) MarkDestroyed(*child, destroyed);
    for (const auto& component : object.Components()) destroyed.push_back(component.get());
}

}  // namespace

void World::RunCleanup() {
    // A scene whose unload began after the Progress phase (from a trigger
    // contact, say) is freed below all the same, so its objects go now.
    CompleteUnloads();
    std::vector<Ref<SceneObject>> doomed;
    // OnDestroy may destroy more objects; they join this same cleanup.
    while (!destroyQueue.empty()) {
        auto batch = std::move(destroyQueue);
        destroyQueue.clear();
        for (SceneObject* object : batch) {
            doomed.push_back(object);
            std::vector<Component*> components;
            MarkDestroyed(*object, components);
            for (Component* component : components) {
                if (component->destroyed) continue;
                component->destroyed = true;
                DropTick(*component);
                if (component->awakened) component->OnDestroy();
            }
        }
    }
    if (!doomed.empty()) {
        NoteStructureChange();
        std::erase_if(pendingStart, [](Component* component) { return component->destroyed; });
        CompactTicks();
    }
    for (auto& handle : doomed) {
        SceneObject* object = handle.Get();
        if (object == nullptr) continue;  // freed with an ancestor
        auto& siblings = object->parent != nullptr ? object->parent->children : object->scene->roots;
        std::erase_if(siblings, [&](const std::unique_ptr<SceneObject>& sibling) { return sibling.get() == object; });
    }
    retiredSequences.clear();

    if (!pendingUnloads.empty()) NoteStructureChange();
    for (auto& unload : pendingUnloads) {
        Scene* scene = unload.scene;
        std::erase_if(scenes, [&](const std::unique_ptr<Scene>& loaded) { return loaded.get() == scene; });
        unload.operation->succeeded = true;
        unload.operation->done = true;
    }
    pendingUnloads.clear();
}

}  // namespace engine
