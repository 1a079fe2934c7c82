#include "app/Main/AppComponents.h"

#include "app/Games/GamesController.h"
#include "app/Memo/Card.h"
#include "app/Memo/MemoController.h"
#include "app/Memo/MemoSystem.h"
#include "app/Quiz/QuizController.h"
#include "app/Quiz/QuizSystem.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "app/SceneLoading/SceneLoader.h"
#include "app/UI/ButtonWrappers/CardButtonWrapper.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterARComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    registry.Register<ReferencesParent>("ReferencesParent");
    registry.Register<SceneLoader>("SceneLoader");
    RegisterNetworkComponents(registry);
    registry.Register<GamesController>("GamesController");
    registry.Register<MemoController>("MemoController");
    registry.Register<MemoSystem>("MemoSystem");
    registry.Register<Card>("Card");
    registry.Register<CardButtonWrapper>("CardButtonWrapper");
    registry.Register<QuizController>("QuizController");
    registry.Register<QuizSystem>("QuizSystem");
}

}  // namespace app
