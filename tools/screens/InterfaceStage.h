#pragma once
// The interface scene on a virtual clock, with every application component
// registered, a controller for each game (whose scenes load beside the
// interface when played) and an offscreen view for each screen size: the
// stage on which the screen tour (ScreenTour.h) shows each panel, popup and game.
//
//   Loaded(), Error()       whether the scene loaded, and why not
//   Drive(command)          a drive-protocol command (taps, typing), its answer
//   Seconds(s)              runs the frames of s seconds
//   Shot(size)              the present frame at one of ShotSizes
//   Mediator(), Get<T>(path)
//   PlayGame<System>(scene)  a game's scene beside the interface, its system started
//   EndGame()                unloads the game's scene
//   StartCamera()            tracking starts and the camera view shows, as a
//                            granted camera permission has them
//   ShowCamera(picture)      the camera films another picture (PatternCamera.h);
//                            runs frames until the camera view shows it

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Memo/MemoController.h"
#include "app/Memo/MemoSystem.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSystem.h"
#include "app/Quiz/QuizController.h"
#include "app/Quiz/QuizSystem.h"
#include "app/SimonSays/SimonSaysController.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "app/UI/UIMediator.h"
#include "engine/ar/MarkerTrackingEngine.h"
#include "engine/device/DateCulture.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/OffscreenView.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"
#include "tools/screens/PatternCamera.h"

namespace tools::screens {

// A screen the tour is drawn on; `folder` names where its pictures go below
// the gallery's folder (empty: the gallery's folder itself).
struct ShotSize {
    int width;
    int height;
    const char* folder;
};

// A small phone, whose pictures the gallery shows, and a tall full-HD one.
inline constexpr ShotSize ShotSizes[] = {{540, 960, ""}, {1080, 2340, "1080x2340"}};

class InterfaceStage {
public:
    explicit InterfaceStage(const std::string& contentFolder);

    bool Loaded() const { return mediator != nullptr; }
    const std::string& Error() const { return error; }
    nlohmann::json Drive(const nlohmann::json& command);
    void Seconds(double seconds);
    engine::Texture Shot(const ShotSize& size = ShotSizes[0]);
    // The faults of the present screen (ScreenAudit.h).
    std::vector<std::string> Audit() const;
    app::UIMediator& Mediator() { return *mediator; }
    const std::string& ContentFolder() const { return contentFolder; }
    engine::World& World() { return world; }
    engine::UiSystem& Ui() { return ui; }
    const engine::TtfFont& Font() const { return *font; }
    void StartCamera();
    void ShowCamera(CameraPicture picture);

    // Launches the game through the stage's controller of it, as the games
    // controller does, and runs frames until its scene is there. A game left
    // playing ends when the next one starts.
    template <class System>
    System& PlayGame(const std::string& sceneName) {
        EndGame();
        ControllerOf(static_cast<System*>(nullptr)).Launch();
        playing = sceneName;
        for (int frame = 0; frame < 10 && world.FindInScene<System>(sceneName) == nullptr; ++frame) stepper.Step();
        auto* system = world.FindInScene<System>(sceneName);
        if (system == nullptr) throw std::runtime_error("the game of the scene " + sceneName + " did not start");
        return *system;
    }
    void EndGame();

    template <class T>
    T& Get(const std::string& path, const std::string& sceneName = "Interface") {
        engine::SceneObject* object = world.FindScene(sceneName)->Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) throw std::runtime_error("no such component at " + path);
        return *component;
    }

private:
    app::IGame& ControllerOf(app::MemoSystem*) { return *memo; }
    app::IGame& ControllerOf(app::QuizSystem*) { return *quiz; }
    app::IGame& ControllerOf(app::SimonSaysSystem*) { return *simonSays; }
    app::IGame& ControllerOf(app::PackagesSystem*) { return *packages; }

    engine::VirtualClock clock;
    // Tracking outlives every scene of the world; the camera is owned by it.
    PatternCamera* camera = nullptr;
    std::unique_ptr<engine::MarkerTrackingEngine> tracking;
    engine::World world{clock, 11};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneManager> scenes;
    engine::UiSystem ui{world};
    // Cameras and world renderers draw the games' worlds, as in the client.
    engine::RenderSystem render{world, ui};
    engine::Physics physics{world};
    std::unique_ptr<engine::TtfFont> font;
    engine::FrameStepper stepper{world, ui, &clock};
    std::vector<std::unique_ptr<engine::OffscreenView>> views;  // one per ShotSizes
    std::unique_ptr<engine::DriveSession> session;
    // Reward dates are written the invariant way whatever the culture; one
    // is needed to read them.
    engine::IcuDateCulture dates{"en_US"};
    app::UIMediator* mediator = nullptr;
    app::MemoController* memo = nullptr;
    app::QuizController* quiz = nullptr;
    app::SimonSaysController* simonSays = nullptr;
    app::PackagesController* packages = nullptr;
    std::string playing;
    std::string contentFolder;
    std::string error;
};

}  // namespace tools::screens
