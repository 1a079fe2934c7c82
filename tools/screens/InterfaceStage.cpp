/*
 * Builds the interface scene in steps that lean on the ones before, and stops at the first failure
 * with its reason in error. The mediator is looked up last, so it stays null after any failure and
 * Loaded() is false. Drive, Seconds and Shot use the session, stepper and view made here, so they
 * need a loaded stage.
 */
#include "tools/screens/InterfaceStage.h"

#include <filesystem>

#include "app/Main/AppComponents.h"

namespace tools::screens {

InterfaceStage::InterfaceStage(const std::string& contentFolder) : font(engine::TtfFont::OpenSystemFont()), contentFolder(contentFolder) {
    if (!font) {
        error = "no system font (install fonts-dejavu-core)";
        return;
    }
    ui.SetFont(*font);
    world.Services().Set<engine::IDateCulture>(dates);
    app::RegisterAppComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry, contentFolder);
    world.SetSceneLoading(*scenes);
    view = engine::OffscreenView::Create(ShotWidth, ShotHeight, *font);
    if (!view) {
        error = "no offscreen renderer";
        return;
    }
    session = std::make_unique<engine::DriveSession>(stepper, view.get(), std::filesystem::temp_directory_path());
    auto loaded = scenes->LoadSceneAsync("Interface");
    if (!loaded->succeeded) {
        error = loaded->error;
        return;
    }
    stepper.Step();
    mediator = world.FindInScene<app::UIMediator>("Interface");
    if (mediator == nullptr) error = "the interface scene has no UIMediator";
}

nlohmann::json InterfaceStage::Drive(const nlohmann::json& command) {
    return nlohmann::json::parse(session->Execute(command.dump()));
}

void InterfaceStage::Seconds(double seconds) {
    // Counts 60 frames to the second, rounded to the nearest: 1.1 s gives 66 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) stepper.Step();
}

engine::Texture InterfaceStage::Shot() { return view->Render(ui); }

}  // namespace tools::screens
