#pragma once
// The interface scene alone on a virtual clock, with every application
// component registered and an offscreen view for pictures: the stage on
// which the screen tour (ScreenTour.h) shows each panel and popup.
//
//   Loaded(), Error()       whether the scene loaded, and why not
//   Drive(command)          a drive-protocol command (taps, typing), its answer
//   Seconds(s)              runs the frames of s seconds
//   Shot()                  the present frame, 540 × 960
//   Mediator(), Get<T>(path)

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/UI/UIMediator.h"
#include "engine/device/DateCulture.h"
#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/OffscreenView.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/UiSystem.h"

namespace tools::screens {

class InterfaceStage {
public:
    static constexpr int ShotWidth = 540;
    static constexpr int ShotHeight = 960;

    explicit InterfaceStage(const std::string& contentFolder);

    bool Loaded() const { return mediator != nullptr; }
    const std::string& Error() const { return error; }
    nlohmann::json Drive(const nlohmann::json& command);
    void Seconds(double seconds);
    engine::Texture Shot();
    app::UIMediator& Mediator() { return *mediator; }
    const std::string& ContentFolder() const { return contentFolder; }
    engine::World& World() { return world; }

    template <class T>
    T& Get(const std::string& path) {
        engine::SceneObject* object = world.FindScene("Interface")->Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) throw std::runtime_error("no such component at " + path);
        return *component;
    }

private:
    engine::VirtualClock clock;
    engine::World world{clock, 11};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneManager> scenes;
    engine::UiSystem ui{world};
    std::unique_ptr<engine::TtfFont> font;
    engine::FrameStepper stepper{world, ui, &clock};
    std::unique_ptr<engine::OffscreenView> view;
    std::unique_ptr<engine::DriveSession> session;
    // Reward dates are written the invariant way whatever the culture; one
    // is needed to read them.
    engine::IcuDateCulture dates{"en_US"};
    app::UIMediator* mediator = nullptr;
    std::string contentFolder;
    std::string error;
};

}  // namespace tools::screens
