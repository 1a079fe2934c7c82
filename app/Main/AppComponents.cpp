#include "app/Main/AppComponents.h"

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "app/UI/Elements/HyperlinksWrapper.h"
#include "app/UI/Elements/LoadingAnimator.h"
#include "app/UI/Elements/ScrollRectWrapper.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    registry.Register<RewardsDataProvider>("RewardsDataProvider");
    registry.Register<PanelToggleButtonWrapper>("PanelToggleButtonWrapper");
    registry.Register<HyperlinksWrapper>("HyperlinksWrapper");
    registry.Register<LoadingAnimator>("LoadingAnimator");
    registry.Register<ScrollRectWrapper>("ScrollRectWrapper");
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
}

}  // namespace app
