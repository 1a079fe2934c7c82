#include "app/Main/AppComponents.h"

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/SceneLoading/SceneLoader.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
}

}  // namespace app
