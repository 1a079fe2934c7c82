// A popup that a sequence opens in one frame is tapped through the drive
// protocol in the next: its first click, even one faster than a frame, reaches
// the listener the popup adds when it starts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

// Opens a copy of its template when its wait ends, in the resume step, as a
// response or a timer opens the application's popups.
class PopupOpener final : public Component {
public:
    template <class V>
    void Visit(V& v) {
        v.Field("popupTemplate", popupTemplate);
        v.Field("popupsParent", popupsParent);
    }

protected:
    void Start() override { StartSequence(Open()); }

private:
    Sequence Open() {
        co_await WaitSeconds(0.5);
        if (SceneObject* popup = World().Instantiate(*popupTemplate, *popupsParent)) popup->SetActive(true);
    }

    Ref<SceneObject> popupTemplate;
    Ref<SceneObject> popupsParent;
};

// Listens to its button from Start, as every popup of the application does.
class CountingPopup final : public Component {
public:
    static inline int clicks = 0;

protected:
    void Start() override {
        if (auto* button = Object().GetComponent<Button>()) button->AddListener(*this, [] { ++clicks; });
    }
};

const char* const PopupScene = R"({ "objects": [ {
  "name": "Screen",
  "components": [ { "type": "Canvas" },
                  { "type": "PopupOpener", "popupTemplate": "Screen/Template", "popupsParent": "Screen/Popups" } ],
  "children": [
    { "name": "Popups", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] } ] },
    { "name": "Template", "active": false,
      "components": [ { "type": "RectTransform", "sizeDelta": [600, 300] }, { "type": "Image" },
                      { "type": "Button" }, { "type": "CountingPopup" } ] } ] } ] })";

struct DrivenPopup : ::testing::TestWithParam<bool> {
    VirtualClock clock;
    World world{clock, 1};
    ComponentRegistry registry;
    std::unique_ptr<SceneManager> scenes;
    UiSystem ui{world};
    FrameStepper stepper{world, ui, &clock};
    std::unique_ptr<DriveSession> session;

    void SetUp() override {
        CountingPopup::clicks = 0;
        RegisterUiComponents(registry);
        registry.Register<PopupOpener>("PopupOpener");
        registry.Register<CountingPopup>("CountingPopup");
        scenes = std::make_unique<SceneManager>(world, registry, std::string(MARKERPLAY_SOURCE_DIR) + "/content");
        world.SetSceneLoading(*scenes);
        auto scene = scenes->Build("Screen", "popup scene", nlohmann::json::parse(PopupScene));
        ASSERT_TRUE(scene) << scene.Failure().Text();
        world.Activate(world.AddScene(std::move(scene).Value()));
        session = std::make_unique<DriveSession>(stepper, nullptr, std::filesystem::temp_directory_path());
    }

    nlohmann::json Drive(const nlohmann::json& command) {
        return nlohmann::json::parse(session->Execute(command.dump()));
    }
};

TEST_P(DrivenPopup, ItsFirstClickInTheFrameAfterItOpenedIsNotLost) {
    const std::string popup = "Screen/Popups/Template";
    const auto opened = Drive({{"cmd", "wait"}, {"until", "active"}, {"path", popup}});
    ASSERT_EQ(opened["ok"], true) << opened;
    ASSERT_GT(opened["frames"].get<int>(), 1) << "the popup came from the opener's wait, not from loading";

    const auto tapped = Drive({{"cmd", "tap"}, {"path", popup}, {"quick", GetParam()}});
    ASSERT_EQ(tapped["ok"], true) << tapped;
    EXPECT_EQ(tapped["hit"], popup);
    EXPECT_EQ(CountingPopup::clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(PressAndReleaseInTwoFramesOrOne, DrivenPopup, ::testing::Bool());

}  // namespace
}  // namespace engine
