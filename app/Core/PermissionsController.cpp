/*
 * Turns the checker's polled state into calls to the presenter and the dependents. An accepted
 * validation makes the first report; after that Update reports only changes, while it goes on
 * asking for what is missing.
 */
#include "app/Core/PermissionsController.h"

#include "app/Core/PermissionHandlers/PlatformPermissionsChecker.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/World.h"

namespace app {

void PermissionsController::Start() {
    permissionsPresenter = &ReferencesProvider::GetReferenceInChildren<IPermissionsPresenter>(presentersParentId,
                                                                                              nullPermissionPresenter);
    permissionsGrantDependent =
        ReferencesProvider::GetReferencesInChildren<IPermissionsGrantDependent>(permissionsDependentParentId);
    permissionsLossDependent =
        ReferencesProvider::GetReferencesInChildren<IPermissionsLossDependent>(permissionsDependentParentId);
    Checker();
}

// Creates the checker on first use and then returns the same one, which keeps the memory of the
// previous check.
PermissionsChecker& PermissionsController::Checker() {
    // Made at start; a validation that arrives before this component started
    // must still find one.
    if (!permissionsChecker) permissionsChecker = CreatePlatformPermissionsChecker(World().Services());
    return *permissionsChecker;
}

void PermissionsController::HandleSuccessfulValidation() {
    isEnabled = true;
    PermissionsChecker& checker = Checker();
    // This check also sets the baseline for Update: if both permissions are held now, the next
    // Check() sees no new grant and the dependents aren't told twice.
    checker.Check();
    if (!checker.AreGranted()) {
        permissionsPresenter->PresentLackingPermissions(checker.GetLackingPermissionType());
    } else {
        TellGrant();
    }
}

void PermissionsController::Update() {
    if (!isEnabled) return;
    PermissionsChecker& checker = Checker();
    checker.Check();
    // Asking doesn't alter the result of this frame's check; an answer shows at a later Check().
    if (!checker.AreGranted()) checker.RequestPermissions();
    if (checker.HaveBeenGranted()) TellGrant();
    // True for one frame per loss, so the screen is presented once, after the dependents have
    // stopped. With both missing it receives Camera | Location, 3.
    if (checker.HaveBeenLost()) {
        TellLoss();
        permissionsPresenter->PresentLackingPermissions(checker.GetLackingPermissionType());
    }
}

void PermissionsController::TellGrant() {
    for (IPermissionsGrantDependent* dependent : permissionsGrantDependent) dependent->HandlePermissionsGrant();
}

void PermissionsController::TellLoss() {
    for (IPermissionsLossDependent* dependent : permissionsLossDependent) dependent->HandlePermissionsLoss();
}

}  // namespace app
