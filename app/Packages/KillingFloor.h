#pragma once
// KillingFloor: a trigger volume along the bottom edge of the main camera's
// view. A package that falls into it is destroyed and costs a life.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace app {

class PackagesSystem;

class KillingFloor final : public engine::Component, public engine::ITriggerListener {
public:
    // How far below the view's bottom edge the floor sits.
    static constexpr int YOffset = 0;

    void OnTriggerEnter(engine::Collider& other) override;

    template <class V>
    void Visit(V& v) {
        v.Field("packagesSystem", packagesSystem);
    }

protected:
    void Start() override;

private:
    engine::Ref<PackagesSystem> packagesSystem;
};

}  // namespace app
