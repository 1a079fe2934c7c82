/*
 * Collects the panels below this object into a map by type and runs the switches between them.
 * Requests come from toggle buttons, hyperlinks or direct calls; those by game or request type are
 * first translated by the transitions configuration, and all end in the PanelType overload. That
 * one replaces the running sequence, and the sequence moves currentPanel along as the fades
 * finish.
 */
#include "app/UI/Panels/PanelsController.h"

#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "app/UI/Elements/Background.h"
#include "app/UI/Elements/HyperlinksWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace app {

void PanelsController::Awake() {
    // Gives Transitions() and the toggles something to dereference even when no configuration was
    // set.
    if (!transitionsConfiguration) transitionsConfiguration = std::make_shared<TransitionsConfiguration>();
}

void PanelsController::Start() {
    background = Object().GetComponentInChildren<Background>();
    for (UIPanel* panel : Object().GetComponentsInChildren<UIPanel>()) {
        // emplace leaves an existing entry alone, so the first panel found for a type stays in
        // use.
        if (!panels.emplace(panel->Type(), panel).second) {
            engine::Log::Warning("Two panels bear the panel type " +
                                 std::to_string(static_cast<int>(panel->Type())) + "; " + panel->Object().Path() +
                                 " is ignored");
        }
    }
    const auto toggle = [this](PanelType type) { TogglePanel(type); };
    for (auto* source : Object().GetComponentsInChildren<PanelToggleButtonWrapper>()) {
        source->OnPanelToggleTriggered().Subscribe(*this, toggle);
    }
    for (auto* source : Object().GetComponentsInChildren<HyperlinksWrapper>()) {
        source->OnPanelToggleTriggered().Subscribe(*this, toggle);
    }
    // Comes last because the lookup needs the filled map; before that no panel would be found and
    // none shown.
    TogglePanel(initialPanelType);
}

void PanelsController::TogglePanel(PanelType nextPanelType) {
    if (currentPanel != nullptr && currentPanel->Type() == nextPanelType) return;
    auto next = panels.find(nextPanelType);
    if (next == panels.end()) return;
    // Two sequences running together would both write currentPanel and could bring up two panels.
    StopAllSequences();
    StartSequence(ToggleSequence(*next->second));
    if (background) background->SwitchBackground(transitionsConfiguration->BackgroundTypeByPanelType(nextPanelType));
}

void PanelsController::TogglePanel(common::GameType gameType) {
    // A game type without a transition leaves the current panel as it is.
    if (transitionsConfiguration->CanMakeTransition(gameType)) {
        TogglePanel(transitionsConfiguration->PanelTypeByGameType(gameType));
    }
}

void PanelsController::TogglePanel(RequestType requestType) {
    if (transitionsConfiguration->CanMakeTransition(requestType)) {
        TogglePanel(transitionsConfiguration->PanelTypeByRequestType(requestType));
    }
}

engine::Sequence PanelsController::ToggleSequence(UIPanel& nextPanel) {
    if (currentPanel != nullptr) co_await currentPanel->HidePanel();
    // Set between the two fades: a toggle during the fade-out still hides the old panel, and one
    // during the fade-in hides the new one.
    currentPanel = &nextPanel;
    co_await nextPanel.ShowPanel();
}

}  // namespace app
