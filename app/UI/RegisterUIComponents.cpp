/*
 * Gathers the interface's registrations into one call: panels and popups go through their own
 * functions, the background and the mediator are registered here.
 */
#include "app/UI/RegisterUIComponents.h"

#include "app/UI/Elements/Background.h"
#include "app/UI/Panels/RegisterPanels.h"
#include "app/UI/Popups/RegisterPopups.h"
#include "app/UI/UIMediator.h"
// The kinds the mediator's designer fields refer to, which its field list needs whole.
#include "app/UI/Panels/GameFinishedPanel.h"
#include "app/UI/Panels/GamePanel.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/Panels/PermissionsPanel.h"
#include "app/UI/Panels/RewardsPanel.h"
#include "app/UI/Panels/SessionExpirationPanel.h"
#include "app/UI/Popups/GameCancelPopup.h"
#include "app/UI/Popups/GameStarterPopup.h"
#include "app/UI/Popups/PopupCreator.h"
#include "app/UI/Popups/RetryResultProcessingPopup.h"
#include "app/UI/Popups/UIPopup.h"

namespace app {

void RegisterUIComponents(engine::ComponentRegistry& registry) {
    RegisterPanels(registry);
    RegisterPopups(registry);
    registry.Register<Background>("Background");
    // UIMediator.h only forward-declares the classes its Ref fields name, so a new field of
    // another class there needs that class's header included above.
    registry.Register<UIMediator>("UIMediator");
}

}  // namespace app
