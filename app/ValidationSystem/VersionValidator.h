#pragma once
// Asks the game server at start which application version it requires and
// lets the start-up chain go on only for an accepted one: the version
// dependents (the permissions controller) are told, in the registry's order;
// a refused version puts up the invalid-version notice instead. The version
// request has no error callback: when it fails the UI leads to the
// unknown-version screen, whose requester asks for the check again.
//
// Collaborators, found at start: the invalid-version presenter and the
// validation requester (presentersParentId), the request sender
// (networkParentId), every IVersionDependent (servicesParentId). The own
// version is the application facts' version text (a world service).

#include <string>
#include <vector>

#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "app/ValidationSystem/EmptyImplementations/NullValidationInterfaces.h"
#include "app/ValidationSystem/IVersionDependent.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"

namespace app {

class VersionValidator final : public engine::Component {
public:
    // Sends a new version request; every accepted answer tells the dependents again.
    void RequestValidation();
    void Validate(const common::GetVersionResponse& response);
    // Whether this application's version satisfies `requiredVersion`. A text
    // that is not dotted numbers is refused, with a log line saying so.
    bool IsVersionValid(const std::string& requiredVersion) const;

    template <class V>
    void Visit(V& v) {
        v.Field("networkParentId", networkParentId);
        v.Field("servicesParentId", servicesParentId);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    std::string ApplicationVersion() const;

    std::string networkParentId;
    std::string servicesParentId;
    std::string presentersParentId;

    NullRequestSender nullRequestSender;
    NullInvalidVersionPresenter nullInvalidVersionPresenter;
    NullValidationRequester nullValidationRequester;
    IRequestSender* requestSender = &nullRequestSender;
    IInvalidVersionPresenter* invalidVersionPresenter = &nullInvalidVersionPresenter;
    std::vector<IVersionDependent*> versionDependents;
};

}  // namespace app
