#include "app/Main/AppComponents.h"

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/SceneLoading/SceneLoader.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
}

}  // namespace app
