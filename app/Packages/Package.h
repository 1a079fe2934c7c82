#pragma once
// Package: a falling package. It drops straight down at `speed` world units
// per second; its model child is tilted at random so the boxes do not all
// look alike, while the package itself keeps no rotation and so falls along
// the view's vertical.

#include "app/Packages/PackageData.h"
#include "engine/core/Component.h"

namespace app {

class Package final : public engine::Component {
public:
    void Initialize(const PackageData& packageData, float speed);
    void StopPackage() { speed = 0; }

    int Points() const { return points; }
    float Speed() const { return speed; }

    template <class V>
    void Visit(V&) {}

protected:
    void Update() override;

private:
    int points = 0;
    float speed = 0;
};

}  // namespace app
