/*
 * Ties the type names used in scene files to the C++ types behind them, all in one registry. The
 * engine's groups go in first, then the application's own components, some directly and some
 * through helper registrars. The Client constructor calls this before Run loads the start scene,
 * so the names are known by the time a scene is read. A driven run uses the same registry to
 * describe components.
 */
#include "app/Main/AppComponents.h"

#include "app/AR/MarkerReader.h"
#include "app/Core/PermissionsController.h"
#include "app/Core/PermissionsDependent/ARTrackingService.h"
#include "app/Core/PermissionsDependent/LocalizationService.h"
#include "app/Games/GamesController.h"
#include "app/Memo/Card.h"
#include "app/Memo/MemoController.h"
#include "app/Memo/MemoSystem.h"
#include "app/Packages/KillingFloor.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/Packages/PackagesSystem.h"
#include "app/Quiz/QuizController.h"
#include "app/Quiz/QuizSystem.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/SessionSystem/LoginController.h"
#include "app/SessionSystem/SessionController.h"
#include "app/SimonSays/SimonButton.h"
#include "app/SimonSays/SimonSaysController.h"
#include "app/SimonSays/SimonSaysSystem.h"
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

// A new component that scene files are to name needs a line here or in one of the helpers. The
// string is the name the scenes use and is independent of the C++ type: renaming the class alone
// keeps scenes loading, while changing the string breaks each scene that names it. In the lines
// below the two match, leaving the namespace out.
void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    registry.Register<RewardsDataProvider>("RewardsDataProvider");
    registry.Register<PanelToggleButtonWrapper>("PanelToggleButtonWrapper");
    registry.Register<HyperlinksWrapper>("HyperlinksWrapper");
    registry.Register<LoadingAnimator>("LoadingAnimator");
    registry.Register<ScrollRectWrapper>("ScrollRectWrapper");
    registry.Register<ReferencesParent>("ReferencesParent");
    // The client looks this component up by type to learn when start-up has settled; a world
    // without it counts as settled at once.
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
    // Differs from engine::RegisterUiComponents above by a capital I; they are two functions, and
    // neither call replaces the other.
    RegisterUIComponents(registry);
    registry.Register<VersionValidator>("VersionValidator");
    registry.Register<PermissionsController>("PermissionsController");
    registry.Register<LocalizationService>("LocalizationService");
    registry.Register<ARTrackingService>("ARTrackingService");
    registry.Register<LoginController>("LoginController");
    // Also looked up by type from the client, whose signedIn drive condition reads its session
    // token.
    registry.Register<SessionController>("SessionController");
    registry.Register<MarkerReader>("MarkerReader");
    registry.Register<GamesController>("GamesController");
    registry.Register<MemoController>("MemoController");
    registry.Register<MemoSystem>("MemoSystem");
    registry.Register<Card>("Card");
    registry.Register<CardButtonWrapper>("CardButtonWrapper");
    registry.Register<QuizController>("QuizController");
    registry.Register<QuizSystem>("QuizSystem");
    registry.Register<SimonSaysController>("SimonSaysController");
    registry.Register<SimonSaysSystem>("SimonSaysSystem");
    registry.Register<SimonButton>("SimonButton");
    registry.Register<PackagesController>("PackagesController");
    registry.Register<PackagesSystem>("PackagesSystem");
    registry.Register<PackagesSpawner>("PackagesSpawner");
    registry.Register<Package>("Package");
    registry.Register<KillingFloor>("KillingFloor");
}

}  // namespace app
