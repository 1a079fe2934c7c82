/*
 * Ties each component type to the string under which the registry knows it. The entries cover
 * panels as well as plain components that work beside them.
 */
#include "app/UI/Panels/RegisterPanels.h"

#include "app/UI/Panels/ARPanel.h"
#include "app/UI/Panels/ButtonEventPanels.h"
#include "app/UI/Panels/GameFinishedPanel.h"
#include "app/UI/Panels/GamePanel.h"
#include "app/UI/Panels/GameSelectionPanel.h"
#include "app/UI/Panels/InGamePanels.h"
#include "app/UI/Panels/LoginPanel.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/Panels/PermissionsPanel.h"
#include "app/UI/Panels/QuizPanel.h"
#include "app/UI/Panels/RewardTile.h"
#include "app/UI/Panels/RewardsPanel.h"
#include "app/UI/Panels/SessionExpirationPanel.h"
#include "app/UI/Panels/TempGamesPanel.h"

namespace app {

// The names are literals, independent of the C++ identifiers: renaming a class leaves its string
// as it was, while editing a string breaks scene data that still uses the old one.
void RegisterPanels(engine::ComponentRegistry& registry) {
    registry.Register<UIPanel>("UIPanel");
    registry.Register<PlainPanel>("PlainPanel");
    registry.Register<ARPanel>("ARPanel");
    registry.Register<LoginPanel>("LoginPanel");
    registry.Register<MainPanel>("MainPanel");
    registry.Register<GameSelectionPanel>("GameSelectionPanel");
    // Derives from Component rather than UIPanel, despite its name, as do RewardTile and
    // PanelsController below.
    registry.Register<TempGamesPanel>("TempGamesPanel");
    registry.Register<UnknownVersionPanel>("UnknownVersionPanel");
    registry.Register<SessionExpirationPanel>("SessionExpirationPanel");
    registry.Register<GamePanel>("GamePanel");
    registry.Register<QuizPanel>("QuizPanel");
    registry.Register<GameFinishedPanel>("GameFinishedPanel");
    registry.Register<RewardsPanel>("RewardsPanel");
    registry.Register<RewardTile>("RewardTile");
    // This and the next two share the base InGamePanel, which has no entry itself; scenes name the
    // concrete panel.
    registry.Register<MemoPanel>("MemoPanel");
    registry.Register<SimonSaysPanel>("SimonSaysPanel");
    registry.Register<PackagesPanel>("PackagesPanel");
    registry.Register<PermissionsPanel>("PermissionsPanel");
    registry.Register<PanelsController>("PanelsController");
}

}  // namespace app
