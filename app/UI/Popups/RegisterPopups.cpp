/*
 * Ties the popup classes, and the creator that copies some of them, to scene-file names. The base
 * UIPopup is registered as well, since a popup without behaviour of its own, such as the
 * mediator's loadingPopup, can use it directly.
 */
#include "app/UI/Popups/RegisterPopups.h"

#include "app/UI/Popups/GameCancelPopup.h"
#include "app/UI/Popups/GameStarterPopup.h"
#include "app/UI/Popups/MessagePopup.h"
#include "app/UI/Popups/PopupCreator.h"
#include "app/UI/Popups/RetryResultProcessingPopup.h"
#include "app/UI/Popups/RewardPopup.h"

namespace app {

void RegisterPopups(engine::ComponentRegistry& registry) {
    registry.Register<UIPopup>("UIPopup");
    registry.Register<MessagePopup>("MessagePopup");
    registry.Register<GameCancelPopup>("GameCancelPopup");
    registry.Register<RetryResultProcessingPopup>("RetryResultProcessingPopup");
    registry.Register<PopupCreator>("PopupCreator");
    registry.Register<GameStarterPopup>("GameStarterPopup");
    registry.Register<RewardPopup>("RewardPopup");
}

}  // namespace app
