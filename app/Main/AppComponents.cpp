#include "app/Main/AppComponents.h"

#include "app/AR/MarkerReader.h"
#include "app/Core/PermissionsController.h"
#include "app/Core/PermissionsDependent/ARTrackingService.h"
#include "app/Core/PermissionsDependent/LocalizationService.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/SessionSystem/LoginController.h"
#include "app/SessionSystem/SessionController.h"
#include "app/ValidationSystem/VersionValidator.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
    registry.Register<VersionValidator>("VersionValidator");
    registry.Register<PermissionsController>("PermissionsController");
    registry.Register<LocalizationService>("LocalizationService");
    registry.Register<ARTrackingService>("ARTrackingService");
    registry.Register<LoginController>("LoginController");
    registry.Register<SessionController>("SessionController");
    registry.Register<MarkerReader>("MarkerReader");
}

}  // namespace app
