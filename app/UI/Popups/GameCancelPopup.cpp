/*
 * Connects both buttons once at start; a button the scene leaves unset is skipped.
 */
#include "app/UI/Popups/GameCancelPopup.h"

namespace app {

void GameCancelPopup::Start() {
    if (confirmButton) confirmButton->AddListener(this, &GameCancelPopup::CancelGame);
    if (denyButton) denyButton->AddListener(*this, [this] { Disable(); });
}

}  // namespace app
