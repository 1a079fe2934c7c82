#pragma once
// The UI sample scene from the content folder in a world on the virtual
// clock, with the system font, after its first frame.

#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace bench {

struct SampleWorld {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneManager> scenes;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenSystemFont();

    bool Load() {
        if (!font) return false;
        ui.SetFont(*font);
        engine::RegisterUiComponents(registry);
        scenes = std::make_unique<engine::SceneManager>(world, registry, std::string(MARKERPLAY_SOURCE_DIR) + "/content");
        world.SetSceneLoading(*scenes);
        if (!scenes->LoadSceneAsync("UiSample")->succeeded) return false;
        clock.Advance(1.0 / 60);
        world.Step();
        return true;
    }
};

}  // namespace bench
