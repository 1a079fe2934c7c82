#pragma once
// TransitionsConfiguration: designer data for the panel navigation — which
// panel a launched game or a failed request leads to, and the background of
// each panel. Maps are lists of pairs in the asset file:
//
//   { "defaultBackgroundState": 1,
//     "gamePanelTransitions":    [ { "gameType": 1, "panelType": 3 } ],
//     "requestPanelTransitions": [ { "requestType": 7, "panelType": 17 } ],
//     "backgroundStates":        [ { "panelType": 15, "backgroundType": 3 } ] }
//
// A key listed twice keeps its first entry.

#include <vector>

#include "app/NetworkSystem/Data/RequestType.h"
#include "common/GameType.h"
#include "app/UI/Data/BackgroundType.h"
#include "app/UI/Data/PanelType.h"

namespace app {

struct GamePanelTransition {
    common::GameType gameType = common::GameType::SimonSays;
    PanelType panelType = PanelType::LackingPermissions;

    template <class V>
    void Visit(V& v) {
        v.Field("gameType", gameType);
        v.Field("panelType", panelType);
    }
};

struct RequestPanelTransition {
    RequestType requestType = RequestType::Login;
    PanelType panelType = PanelType::LackingPermissions;

    template <class V>
    void Visit(V& v) {
        v.Field("requestType", requestType);
        v.Field("panelType", panelType);
    }
};

struct PanelBackgroundState {
    PanelType panelType = PanelType::LackingPermissions;
    BackgroundType backgroundType = BackgroundType::None;

    template <class V>
    void Visit(V& v) {
        v.Field("panelType", panelType);
        v.Field("backgroundType", backgroundType);
    }
};

struct TransitionsConfiguration {
    BackgroundType defaultBackgroundState = BackgroundType::Default;
    std::vector<GamePanelTransition> gamePanelTransitions;
    std::vector<RequestPanelTransition> requestPanelTransitions;
    std::vector<PanelBackgroundState> backgroundStates;

    bool CanMakeTransition(common::GameType gameType) const;
    // The mapped panel, or LackingPermissions when the type is not mapped
    // (callers ask CanMakeTransition first).
    PanelType PanelTypeByGameType(common::GameType gameType) const;
    bool CanMakeTransition(RequestType requestType) const;
    // The mapped panel, or LackingPermissions when the type is not mapped
    // (callers ask CanMakeTransition first).
    PanelType PanelTypeByRequestType(RequestType requestType) const;
    BackgroundType BackgroundTypeByPanelType(PanelType panelType) const;

    template <class V>
    void Visit(V& v) {
        v.Field("defaultBackgroundState", defaultBackgroundState);
        v.Field("gamePanelTransitions", gamePanelTransitions);
        v.Field("requestPanelTransitions", requestPanelTransitions);
        v.Field("backgroundStates", backgroundStates);
    }
};

}  // namespace app
