#pragma once
// A world with its UI and render system on the virtual clock, and a content
// folder of its own where a test writes scene files and pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/core/Harness.h"
#include "tests/support/ContentFolder.h"

namespace test {

struct RenderFixture : ::testing::Test {
    test_support::ContentFolder folder;
    const std::filesystem::path& content = folder.Path();
    Harness h;
    engine::UiSystem ui{h.world};
    engine::RenderSystem render{h.world, ui};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{h.world, registry, folder.Text()};

    RenderFixture() {
        engine::RegisterUiComponents(registry);
        engine::RegisterRenderComponents(registry);
    }

    // Loads a scene made of these objects; the error when refused.
    std::string Load(const std::string& name, const std::string& objects) { return folder.LoadScene(scenes, name, objects); }
    engine::SceneObject& Find(const std::string& path) {
        for (const auto& scene : h.world.LoadedScenes()) {
            if (auto* object = scene->Find(path)) return *object;
        }
        ADD_FAILURE() << "no object " << path;
        std::abort();
    }
};

}  // namespace test
