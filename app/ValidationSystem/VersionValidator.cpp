/*
 * Checks this application's version against the one the server requires. Start finds the
 * collaborators, subscribes to repeat requests and sends the first one; each answer arrives in
 * Validate, which shows the unknown-version screen, shows the refusal notice or tells the
 * dependents. IsVersionValid turns the comparison's verdict into yes or no and logs texts that
 * cannot be read.
 */
#include "app/ValidationSystem/VersionValidator.h"

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/ValidationSystem/VersionComparison.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/ApplicationFacts.h"

namespace app {

namespace {

// The server's text goes into the log; a hostile or broken one must not flood it.
std::string Shown(const std::string& text) {
    // Counted in bytes: a 40-byte text is shown whole, a 41-byte one as its first 40 bytes and an
    // ellipsis.
    constexpr std::size_t limit = 40;
    return "\"" + (text.size() > limit ? text.substr(0, limit) + "…" : text) + "\"";
}

}  // namespace

void VersionValidator::Start() {
    // The fallbacks passed to these lookups are members, so they live as long as this component.
    invalidVersionPresenter = &ReferencesProvider::GetReferenceInChildren<IInvalidVersionPresenter>(
        presentersParentId, nullInvalidVersionPresenter);
    requestSender = &ReferencesProvider::GetReferenceInChildren<IRequestSender>(networkParentId, nullRequestSender);
    // Collected once: a dependent added under the services group later is not told.
    versionDependents = ReferencesProvider::GetReferencesInChildren<IVersionDependent>(servicesParentId);
    // The requester itself is not kept, only subscribed to; the null one leaves just the check
    // made below.
    ReferencesProvider::GetReferenceInChildren<IValidationRequester>(presentersParentId, nullValidationRequester)
        .OnValidationRequired()
        .Subscribe(this, &VersionValidator::RequestValidation);
    // Must come last: it sends through requestSender, and the answer's handler uses the presenter
    // and the dependents set above.
    RequestValidation();
}

void VersionValidator::RequestValidation() {
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::Version)
                                   .WithCompletionCallback<common::GetVersionResponse>(
                                       *this, [this](common::GetVersionResponse response) { Validate(response); })
                                   .Build());
}

void VersionValidator::Validate(const common::GetVersionResponse& response) {
    // An answer without a version refuses nothing: one broken answer must
    // not leave the app on a notice that never checks again.
    if (response.Version().empty()) {
        engine::Log::Plain("The server's version answer carries no version; the check can be made again");
        invalidVersionPresenter->PresentUnknownVersion();
        return;
    }
    if (!IsVersionValid(response.Version())) {
        invalidVersionPresenter->PresentInvalidVersion();
        return;
    }
    for (IVersionDependent* dependent : versionDependents) dependent->HandleSuccessfulValidation();
}

bool VersionValidator::IsVersionValid(const std::string& requiredVersion) const {
    const std::string own = ApplicationVersion();
    switch (CompareVersions(own, requiredVersion)) {
        case VersionVerdict::Accepted:
            return true;
        case VersionVerdict::Older:
        // An ordinary refusal, so nothing is logged. 1.4 against a required 1.4.0 lands here,
        // because two components do not match three.
        case VersionVerdict::DifferentShape:
            return false;
        case VersionVerdict::UnreadableRequired:
            engine::Log::Plain("The version the server requires, " + Shown(requiredVersion) +
                               ", is not dotted numbers; it counts as refused");
            return false;
        case VersionVerdict::UnreadableApplication:
            engine::Log::Plain("This application's version, " + Shown(own) +
                               ", is not dotted numbers; no required version can accept it");
            return false;
    }
    // Reached only by a value outside the enumerators, which is refused too.
    return false;
}

std::string VersionValidator::ApplicationVersion() const {
    // Looked up at every check, so facts installed after start count from the next one.
    if (const auto* facts = World().Services().Get<engine::IApplicationFacts>()) return facts->Version();
    engine::Log::Warning("No application facts are installed; this application's version is unknown");
    return {};
}

}  // namespace app
