#pragma once
// Physics: collision queries and trigger contacts for one world, on a
// collision library kept out of this header. No forces, no motion: objects
// move by their own code and the colliders follow.
//
// Whoever composes the app makes one per world; it installs itself as a
// world service and runs in the Physics phase. Colliders join it when they
// wake and leave when destroyed.
//
//   OverlapBox(centre, halfExtents, rotation, layerMask)
//       the colliders that take part, lie on a layer of the mask and overlap
//       the box, in the order they joined (oldest first). A centre or size
//       that is not a finite number finds nothing (logged once).
//
// Colliders follow their objects at the first query of a frame, in the
// Physics phase and at the first query after it. In the Physics phase every trigger collider compares what
// overlaps it now with the last frame: each collider that came in raises
// OnTriggerEnter once on the trigger object's listeners, each that left
// raises OnTriggerExit; triggers in the order they joined, colliders in the
// same order. A collider destroyed, disabled or deactivated earlier in the
// frame takes part in neither queries nor contacts, and raises no exit.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace engine {

using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFU;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

class Physics final : public IFrameSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    std::vector<Collider*> OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation = {},
                                      LayerMask layerMask = AllLayers);

    void OnFrame(World& world) override;
    std::size_t ColliderCount() const;

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);

    struct Impl;
    World& world;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
