#pragma once
// Whether the AR camera view is on screen: raised with true once the view has
// become visible, with false before it is hidden. The lookup default never
// raises it.

#include "engine/core/Event.h"

namespace app {

using ARToggleRequiredEvent = engine::Event<bool>;
using ARToggleRequiredView = engine::EventView<bool>;

class IARToggle {
public:
    virtual ~IARToggle() = default;
    virtual ARToggleRequiredView& OnARToggleRequired() = 0;
};

class NullARToggle final : public IARToggle {
public:
    ARToggleRequiredView& OnARToggleRequired() override { return onARToggleRequired; }

private:
    ARToggleRequiredEvent onARToggleRequired;
};

}  // namespace app
