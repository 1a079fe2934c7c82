#pragma once
// The endless fill animation of a busy indicator, on the filled image of its
// own scene object, started at start and running while the component is
// active (a popup hidden by alpha keeps it running).
//
// One cycle, with E(t) = 3t² − 2t³ held at 0 and 1 outside [0, 1] and Δ the
// frame's scaled step:
//   fill    clockwise; v from 0 by Δ × animationSpeed a frame while v < 1,
//           fill amount E(v)^animationStrength
//   wait    animationDelay seconds
//   empty   counter-clockwise; v from 1 down by the same steps while v > 0,
//           fill amount (1 − E(1 − v))^animationStrength
//   wait    animationDelay seconds
// The fill method and origin stay the designer's.

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace app {

class LoadingAnimator final : public engine::Component {
public:
    template <class V>
    void Visit(V& v) {
        v.Field("animationSpeed", animationSpeed);
        v.Field("animationDelay", animationDelay);
        v.Field("animationStrength", animationStrength);
    }

protected:
    void Start() override;

private:
    engine::Sequence Animate();
    void Show(float amount);

    float animationSpeed = 1;
    float animationDelay = 1;
    float animationStrength = 1;
    engine::Image* image = nullptr;
};

}  // namespace app
