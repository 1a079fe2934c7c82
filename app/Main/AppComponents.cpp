/*
 * Fills the component registry through which the names in a scene file become C++ component types.
 * The engine's UI, AR, render and physics components go in first, then the application's own,
 * either one by one or through a helper that a subsystem provides. Client calls this in its
 * constructor, so the table is filled before Run loads the start scene.
 */
#include "app/Main/AppComponents.h"

#include "app/AR/MarkerReader.h"
#include "app/Core/PermissionsController.h"
#include "app/Core/PermissionsDependent/ARTrackingService.h"
#include "app/Core/PermissionsDependent/LocalizationService.h"
#include "app/Games/GamesController.h"
#include "app/Memo/RegisterMemoComponents.h"
#include "app/Packages/RegisterPackagesComponents.h"
#include "app/Quiz/RegisterQuizComponents.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/SessionSystem/LoginController.h"
#include "app/SessionSystem/SessionController.h"
#include "app/SimonSays/RegisterSimonSaysComponents.h"
#include "app/UI/ButtonWrappers/CardButtonWrapper.h"
#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "app/UI/Elements/HyperlinksWrapper.h"
#include "app/UI/Elements/LoadingAnimator.h"
#include "app/UI/Elements/ScrollRectWrapper.h"
#include "app/UI/RegisterUIComponents.h"
#include "app/ValidationSystem/VersionValidator.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    // Differs from RegisterUIComponents below only in letter case and namespace: this one adds the
    // engine's UI components, the other the application's.
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    // The quoted string is the name a scene file uses, the template argument the class registered
    // under it. Renaming the class alone leaves scene files valid; changing the string means
    // changing each scene file that uses it.
    registry.Register<RewardsDataProvider>("RewardsDataProvider");
    registry.Register<PanelToggleButtonWrapper>("PanelToggleButtonWrapper");
    registry.Register<HyperlinksWrapper>("HyperlinksWrapper");
    registry.Register<LoadingAnimator>("LoadingAnimator");
    registry.Register<ScrollRectWrapper>("ScrollRectWrapper");
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
    RegisterUIComponents(registry);
    registry.Register<VersionValidator>("VersionValidator");
    registry.Register<PermissionsController>("PermissionsController");
    registry.Register<LocalizationService>("LocalizationService");
    registry.Register<ARTrackingService>("ARTrackingService");
    registry.Register<LoginController>("LoginController");
    registry.Register<SessionController>("SessionController");
    registry.Register<MarkerReader>("MarkerReader");
    registry.Register<GamesController>("GamesController");
    registry.Register<CardButtonWrapper>("CardButtonWrapper");
    // These helpers keep the component lists of their subsystems in those subsystems' folders, so
    // a component added there needs no line here.
    RegisterMemoComponents(registry);
    RegisterQuizComponents(registry);
    RegisterSimonSaysComponents(registry);
    RegisterPackagesComponents(registry);
}

}  // namespace app
