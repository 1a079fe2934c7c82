/*
 * Looks a message up in two linear steps, request type and then code, returning a reference into
 * this configuration, not a copy.
 */
#include "app/UI/Data/ErrorMessagesConfiguration.h"

#include <algorithm>

namespace app {

const std::string& ErrorMessagesConfiguration::GetErrorMessage(RequestType requestType, std::int64_t errorCode) const {
    const auto byType = std::find_if(errorMessages.begin(), errorMessages.end(), [&](const RequestErrorMessages& entry) {
        return entry.requestType == requestType;
    });
    if (byType == errorMessages.end()) return unknownErrorMessage;
    // Only the first entry of the type is searched: a code listed just in a second entry of that
    // type gives the fallback.
    const auto byCode = std::find_if(byType->messages.begin(), byType->messages.end(),
                                     [&](const ErrorCodeMessage& entry) { return entry.errorCode == errorCode; });
    return byCode == byType->messages.end() ? unknownErrorMessage : byCode->message;
}

}  // namespace app
