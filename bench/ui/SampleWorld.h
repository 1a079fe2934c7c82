#pragma once
// The UI sample scene from the content folder in a world on the virtual
// clock, with the system font, after its first frame.

#include <memory>

#include "engine/text/TtfFont.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/ShippedContent.h"

namespace bench {

struct SampleWorld : fixtures::ShippedContent {
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenSystemFont();

    bool Load() {
        if (!font) return false;
        ui.SetFont(*font);
        engine::RegisterUiComponents(registry);
        if (!LoadScene("UiSample").empty()) return false;
        clock.Advance(1.0 / 60);
        world.Step();
        return true;
    }
};

}  // namespace bench
