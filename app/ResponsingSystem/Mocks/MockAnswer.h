#pragma once
// How a mock sender hands its answer over: through the request's typed
// completion wrapper, exactly as the response handler would.

#include <string>

#include "app/NetworkSystem/Data/Request.h"
#include "engine/core/Log.h"

namespace app {

inline void AnswerWith(const Request& request, ResponseValue response) {
    if (!request.CompletionCallback()) {
        return;
    }
    if (const auto handed = request.CompletionCallback()(response); !handed) {
        engine::Log::Plain("The mock answer to " + std::string(RequestTypeName(request.Type())) +
                           " was not handled: " + handed.Failure().Text());
    }
}

// The response type the request expects is T.
template <class T>
bool Expects(const Request& request) {
    return request.ResponseType() && *request.ResponseType() == ResponseTypeTag::Of<T>();
}

}  // namespace app
