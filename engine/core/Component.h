#pragma once
// Component: behaviour attached to a scene object.
//
// Moments, in this order, each called by the frame loop:
//   Awake      creation: the first time the object is active in the hierarchy
//              (its scene loads or an inactive object is activated). Every
//              object of a loaded scene is awake before any of them starts.
//   OnEnable   after Awake, and each time the object becomes active again
//   Start      once, in the start phase of the first frame after Awake, before
//              the first Update
//   Update     the per-frame tick, while the object is active and the component
//              enabled
//   OnDisable  each time the object stops being active
//   OnDestroy  when the object is destroyed or its scene unloaded, if it was
//              ever awake
//
// Sequences and repeating timers started by a component die with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentMemory.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

class SceneObject;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Every component comes from a ComponentMemory (its world's, through
    // SceneObject::AddComponent) and goes back there; over-aligned ones are
    // refused, since no place keeps their alignment.
    static void* operator new(std::size_t size) = delete;
    static void* operator new(std::size_t size, std::align_val_t alignment) = delete;
    static void operator delete(void* memory, std::size_t size) { ComponentMemory::Give(memory, size); }

    SceneObject& Object() const { return *object; }
    engine::World& World() const;
    // The world's frame time, read through a pointer kept at attachment so that
    // a tick reads it without going through the object and the world.
    const FrameTime& Time() const { return *frameTime; }

    // A small tag a family of components sets (the UI's does), so that hot
    // loops learn the family with a compare instead of a cast; 0 outside any.
    std::uint8_t FamilyTag() const { return familyTag; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool Awakened() const { return awakened; }
    bool Started() const { return started; }

    // Runs the sequence at once up to its first wait; it then resumes with the
    // frame loop until it ends, is stopped, or this component is destroyed.
    void StartSequence(Sequence sequence);
    // Stops every running sequence of this component (the calling one included).
    void StopAllSequences();
    std::size_t RunningSequences() const;

    // Calls `action` `delay` seconds from now and then every `interval` seconds
    // (scaled time) until cancelled by name or the component dies.
    void InvokeRepeating(const std::string& name, std::function<void()> action, double delay, double interval);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Ends when the component is freed; subscriptions and request callbacks
    // tied to it stop with it.
    const LifeToken& Life() const { return life; }

protected:
    enum class Ticks : bool { No, Yes };
    explicit Component(std::uint8_t family, Ticks ticks = Ticks::Yes) : familyTag(family), ticks(ticks == Ticks::Yes) {}
    // What a final class whose Update does nothing passes for `ticks`: the
    // frame loop then leaves it out instead of calling it every frame.
    template <class Self>
    static constexpr Ticks Untimed() {
        static_assert(std::is_final_v<Self>, "a class derived from it could tick");
        static_assert(std::is_same_v<decltype(&Self::Update), void (Component::*)()>, "it ticks");
        return Ticks::No;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    // The per-frame tick; a class overrides it to tick. Private here so that no
    // override can call it: reaching this body then means the class does not
    // tick, and the frame loop drops the component instead of calling a no-op
    // every frame (one that only runs sequences is resumed by the scheduler).
    virtual void Update();

    // Its sequences and timers, made when the first starts: most components
    // start none, and a component the frame loop walks stays the size of its
    // tick's state.
    struct Running {
        struct Timer {
            std::string name;
            Sequence sequence;
        };
        std::vector<Sequence> sequences;
        std::vector<Timer> timers;
    };

    Running& RunningState();
    void Retire(Sequence sequence);
    void DropFinished();

    static constexpr std::uint32_t NoTickSlot = static_cast<std::uint32_t>(-1);

    SceneObject* object = nullptr;
    const FrameTime* frameTime = nullptr;
    std::uint8_t familyTag = 0;
    bool enabled : 1 = true;
    bool awakened : 1 = false;
    bool started : 1 = false;
    bool destroyed : 1 = false;
    bool ticks : 1 = true;
    // Its entry in the world's tick list, which holds whether it ticks now so
    // that the loop reads one contiguous list; kept up to date by every change
    // of the enabled flag or the object's activity.
    std::uint32_t tickSlot = NoTickSlot;
    std::unique_ptr<Running> running;
    LifeToken life;
};

}  // namespace engine
