/*
 * Passes an error type and code straight to the presenter that Start looked up, or to the null
 * presenter until then.
 */
#include "app/ResponsingSystem/Mocks/ErrorMocker.h"

#include "app/ReferencesSystem/ReferencesProvider.h"

namespace app {

void ErrorMocker::Start() {
    errorPresenter = &ReferencesProvider::GetReferenceInChildren<IErrorPresenter>(presentersParentId, nullErrorPresenter);
}

void ErrorMocker::PresentError(RequestType requestType, std::int64_t errorCode) {
    errorPresenter->PresentError(requestType, errorCode);
}

}  // namespace app
