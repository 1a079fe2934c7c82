#pragma once
// The lookup defaults of the version check: they do nothing, and the null
// requester never raises its event.

#include "app/ValidationSystem/IInvalidVersionPresenter.h"
#include "app/ValidationSystem/IValidationRequester.h"

namespace app {

class NullInvalidVersionPresenter final : public IInvalidVersionPresenter {
public:
    void PresentInvalidVersion() override {}
    void PresentUnknownVersion() override {}
};

class NullValidationRequester final : public IValidationRequester {
public:
    ValidationRequiredView& OnValidationRequired() override { return onValidationRequired; }

private:
    ValidationRequiredEvent onValidationRequired;
};

}  // namespace app
