#include "app/Main/AppComponents.h"

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/UI/RegisterUIComponents.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
    RegisterUIComponents(registry);
}

}  // namespace app
