#pragma once
// PanelsController: keeps exactly one current panel and switches between
// them: the current panel fades out, then the next one fades in, while the
// background cross-fades to the next panel's state.
//
//   TogglePanel(PanelType)    switch, unless that panel is current or none bears the type
//   TogglePanel(GameType)     switch to the panel the transitions map gives a launched game
//   TogglePanel(RequestType)  switch to the panel the transitions map gives a failed request
//   CurrentPanel()            the current panel, or nullptr before the first show
//
// A new toggle stops the running one at once and hides whatever panel is
// current at that moment; fades already started run to their end.

#include <map>
#include <memory>

#include "app/UI/Data/TransitionsConfiguration.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/Component.h"

namespace app {

class Background;

class PanelsController final : public engine::Component {
public:
    void TogglePanel(PanelType nextPanelType);
    void TogglePanel(common::GameType gameType);
    void TogglePanel(RequestType requestType);
    UIPanel* CurrentPanel() const { return currentPanel; }
    const TransitionsConfiguration& Transitions() const { return *transitionsConfiguration; }

    template <class V>
    void Visit(V& v) {
        v.Field("initialPanelType", initialPanelType);
        v.Field("transitionsConfiguration", transitionsConfiguration);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Sequence ToggleSequence(UIPanel& nextPanel);

    PanelType initialPanelType = PanelType::LackingPermissions;
    std::shared_ptr<const TransitionsConfiguration> transitionsConfiguration;
    UIPanel* currentPanel = nullptr;
    Background* background = nullptr;
    std::map<PanelType, UIPanel*> panels;
};

}  // namespace app
