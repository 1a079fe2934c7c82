/*
 * Turns a button click into an event with no arguments, the same way in both panels. Start adds
 * the listener to the button, the listener raises the panel's own event, and subscribers reach
 * that event through the interface the panel implements. A panel whose button is not set still
 * starts, but never raises its request.
 */
#pragma once
// Panels whose only behaviour is one button that raises one request event:
//
//   MainPanel              rewardsButton     → OnRewardsRequired
//   UnknownVersionPanel    validationButton  → OnValidationRequired
//
// Whoever answers the request subscribes; the panel decides nothing.

#include "engine/core/Ref.h"
#include "app/Rewards/IRewardsDependent.h"
#include "app/UI/Panels/UIPanel.h"
#include "app/ValidationSystem/IValidationRequester.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace app {

class MainPanel final : public UIPanel, public IRewardsDependent {
public:
    RewardsRequiredEvent& OnRewardsRequired() override { return rewardsRequired; }

    template <class V>
    void Visit(V& v) {
        // Visit is a template and so cannot be virtual; the base fields are reached only through
        // this explicit call.
        UIPanel::Visit(v);
        v.Field("rewardsButton", rewardsButton);
    }

protected:
    void Start() override {
        // The listener captures this and raises the member event, so whoever has subscribed by the
        // time of the click is told.
        if (rewardsButton) rewardsButton->AddListener(*this, [this] { rewardsRequired.Raise(); });
    }

private:
    engine::Ref<engine::Button> rewardsButton;
    RewardsRequiredEvent rewardsRequired;
};

class UnknownVersionPanel final : public UIPanel, public IValidationRequester {
public:
    ValidationRequiredEvent& OnValidationRequired() override { return validationRequired; }

    template <class V>
    void Visit(V& v) {
        // As in MainPanel, leaving this call out would drop the fields that UIPanel declares.
        UIPanel::Visit(v);
        v.Field("validationButton", validationButton);
    }

protected:
    void Start() override {
        if (validationButton) validationButton->AddListener(*this, [this] { validationRequired.Raise(); });
    }

private:
    engine::Ref<engine::Button> validationButton;
    ValidationRequiredEvent validationRequired;
};

}  // namespace app
