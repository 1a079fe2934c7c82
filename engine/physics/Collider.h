#pragma once
// Collider: a volume of a scene object that overlap queries find and trigger
// volumes touch. Follows its object's transform; takes part while it is
// enabled, its object active in the hierarchy and not about to be destroyed.
// Its layer is its object's layer.
//
// A trigger collider reports the colliders that enter and leave it to the
// components of its own object that implement ITriggerListener.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

class Physics;

// A box in world space: the centre, half the size along each of its own axes,
// and its rotation.
struct WorldBox {
    Vector3 centre;
    Vector3 halfExtents;
    Quaternion rotation;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    // Whether queries and contacts see it now.
    bool TakesPart() const;
    // Where it is now, from its object's transform.
    virtual WorldBox Bounds() const = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics;
    Physics* physics = nullptr;
};

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    // Once when `other` starts to overlap this object's trigger.
    virtual void OnTriggerEnter(Collider& other) = 0;
    // Once when it stops overlapping (not when it is destroyed or disabled).
    virtual void OnTriggerExit(Collider&) {}
};

}  // namespace engine
