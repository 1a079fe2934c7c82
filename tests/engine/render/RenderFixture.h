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
#include "tests/support/TempFolder.h"

namespace test {

struct RenderFixture : ::testing::Test {
    test_support::TempFolder temp;
    std::filesystem::path content = temp.Path();
    Harness h;
    engine::UiSystem ui{h.world};
    engine::RenderSystem render{h.world, ui};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{h.world, registry, content.string()};

    RenderFixture() {
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "sprites");
        engine::RegisterUiComponents(registry);
        engine::RegisterRenderComponents(registry);
    }

    // Loads a scene made of these objects; the error when refused.
    std::string Load(const std::string& name, const std::string& objects) {
        std::ofstream(content / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
        engine::LogCapture quiet;
        auto operation = scenes.LoadSceneAsync(name);
        return operation->succeeded ? std::string() : operation->error;
    }
    engine::SceneObject& Find(const std::string& path) {
        for (const auto& scene : h.world.LoadedScenes()) {
            if (auto* object = scene->Find(path)) return *object;
        }
        ADD_FAILURE() << "no object " << path;
        std::abort();
    }
};

}  // namespace test
