#pragma once
// BoxCollider: a box centred at `center` of its object's space, `size` long
// along the object's axes (scaled with the object).

#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1.0F, 1.0F, 1.0F};

    WorldBox Bounds() const override;

    template <class V>
    void Visit(V& v) {
        v.Field("center", center);
        v.Field("size", size);
        v.Field("isTrigger", isTrigger);
    }
    Result<void> Validate() const;
};

}  // namespace engine
