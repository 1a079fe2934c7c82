#pragma once
// A request to the game server as a value: what kind it is, what it carries,
// what its sender expects back and whom to call. Copied freely. Callbacks
// given with an owner (the component that sent the request) are never called
// once that owner is gone; the request is still sent and its failure still
// shown.
//
// A default-constructed request has nothing set and type 0. Requests are made
// with RequestBuilder.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/NetworkSystem/Data/RequestPayload.h"
#include "app/NetworkSystem/Data/RequestType.h"
#include "app/NetworkSystem/Data/ResponseTypeTag.h"
#include "engine/core/Result.h"

namespace app {

// Takes why the request ended without its answer: the HTTP status of a
// refusal (or of an answer that was unusable), 0 when no answer came (a
// network failure), Request::NotSent when it never went out.
using ErrorCallback = std::function<void(std::int64_t errorCode)>;
// Takes the parsed response; fails when it could not be handed to the
// sender's typed callback (the value was of another type, or missing).
using CompletionCallback = std::function<engine::Result<void>(const ResponseValue& response)>;

class Request {
public:
    // The error code of a request that could not be sent at all.
    static constexpr std::int64_t NotSent = -1;

    Request() = default;

    const RequestPayload& Payload() const { return payload; }
    RequestType Type() const { return type; }
    // Unset when the request has no completion callback.
    const std::optional<ResponseTypeTag>& ResponseType() const { return responseType; }
    const app::ErrorCallback& ErrorCallback() const { return errorCallback; }
    const app::CompletionCallback& CompletionCallback() const { return completionCallback; }
    // Whether the callbacks' owner was given and has died since.
    bool OwnerGone() const { return owned && owner.expired(); }

private:
    friend class RequestBuilder;

    RequestPayload payload;
    RequestType type = RequestType{};
    std::optional<ResponseTypeTag> responseType;
    app::ErrorCallback errorCallback;
    app::CompletionCallback completionCallback;
    std::weak_ptr<const void> owner;
    bool owned = false;
};

}  // namespace app
