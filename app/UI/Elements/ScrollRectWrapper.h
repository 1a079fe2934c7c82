#pragma once
// Opens the scroll view on its own scene object at its top-left end,
// normalized position (0, 1), when it starts.

#include "engine/core/Component.h"

namespace app {

class ScrollRectWrapper final : public engine::Component {
public:
    template <class V>
    void Visit(V&) {}

protected:
    void Start() override;
};

}  // namespace app
