#pragma once
// A game scene as the application ships it: content/scenes/NAME.json loaded
// with every application component registered.

#include <gtest/gtest.h>

#include <string>

#include "app/Main/AppComponents.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace app::test {

struct ShippedScene {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, MARKERPLAY_SOURCE_DIR "/content"};
    std::string error;

    explicit ShippedScene(const std::string& name) {
        RegisterAppComponents(registry);
        auto operation = scenes.LoadSceneAsync(name);
        if (!operation->succeeded) error = operation->error;
    }
    bool Loaded() const { return error.empty(); }
};

}  // namespace app::test
