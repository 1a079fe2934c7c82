#pragma once
// A world with the UI system on a virtual clock and the application's UI
// components registered, for scenes given as JSON in the test or loaded from
// the content folder. Taps go through the drive protocol, so they reach
// buttons through the real event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/Main/AppComponents.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

namespace app::test {

struct UiTestWorld {
    engine::VirtualClock clock;
    engine::World world{clock, 7};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneManager> scenes;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TtfFont> font = engine::TtfFont::OpenSystemFont();
    engine::FrameStepper stepper{world, ui, &clock};
    test_support::TempFolder outputFolder;
    std::filesystem::path output = outputFolder.Path();
    std::unique_ptr<engine::DriveSession> session;

    // Scenes and assets come from `contentFolder`; by default the shipped one.
    explicit UiTestWorld(std::string contentFolder = std::string(MARKERPLAY_SOURCE_DIR) + "/content") {
        if (font) ui.SetFont(*font);
        RegisterAppComponents(registry);
        scenes = std::make_unique<engine::SceneManager>(world, registry, contentFolder);
        world.SetSceneLoading(*scenes);
        session = std::make_unique<engine::DriveSession>(stepper, nullptr, output);
    }

    // Builds and activates a scene of the given top-level objects.
    engine::Scene& Load(const std::string& name, const nlohmann::json& objects) {
        auto scene = scenes->Build(name, name + ".json", nlohmann::json{{"objects", objects}});
        if (!scene) throw std::runtime_error(scene.Failure().Text());
        engine::Scene& added = world.AddScene(std::move(scene).Value());
        world.Activate(added);
        return added;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) stepper.Step();
    }
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    nlohmann::json Drive(const nlohmann::json& command) {
        return nlohmann::json::parse(session->Execute(command.dump()));
    }
    void Tap(const std::string& path) {
        auto answer = Drive({{"cmd", "tap"}, {"path", path}});
        ASSERT_EQ(answer["hit"], path) << answer;
    }

    template <class T>
    T& Get(const std::string& path) {
        engine::SceneObject* object = nullptr;
        for (const auto& scene : world.LoadedScenes()) {
            if ((object = scene->Find(path))) break;
        }
        if (object == nullptr) throw std::runtime_error("no object at " + path);
        T* component = object->GetComponent<T>();
        if (component == nullptr) throw std::runtime_error("no such component at " + path);
        return *component;
    }
};

// A content folder of the given files (relative path → JSON), removed with it.
struct TempContent {
    test_support::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    explicit TempContent(const std::vector<std::pair<std::string, nlohmann::json>>& files) {
        for (const auto& [file, json] : files) {
            std::filesystem::create_directories((folder / file).parent_path());
            std::ofstream(folder / file) << json.dump();
        }
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
};

// Scene-file pieces.
inline nlohmann::json FullRect() {
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}
inline nlohmann::json Group() { return {{"type", "CanvasGroup"}}; }
// Buttons of one parent sit side by side, in the quarter of the width that
// `slot` (0 to 3) names, so that taps tell them apart.
inline nlohmann::json ButtonObject(const std::string& name, int slot = 0) {
    const nlohmann::json rect = {{"type", "RectTransform"},
                                 {"anchorMin", {0.25 * slot, 0.8}},
                                 {"anchorMax", {0.25 * slot + 0.2, 1.0}},
                                 {"sizeDelta", {0, 0}}};
    return {{"name", name}, {"components", {rect, {{"type", "Image"}, {"color", {1, 1, 1, 1}}}, {{"type", "Button"}}}}};
}
inline nlohmann::json LabelObject(const std::string& name) {
    return {{"name", name}, {"components", {FullRect(), {{"type", "TextLabel"}, {"raycastTarget", false}}}}};
}

}  // namespace app::test
