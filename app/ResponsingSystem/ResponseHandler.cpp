#include "app/ResponsingSystem/ResponseHandler.h"

#include <exception>

#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/ResponsingSystem/ResponseParsers/ResponseParsersFactory.h"
#include "engine/core/Log.h"

namespace app {

void ResponseHandler::Start() {
    errorPresenter = &ReferencesProvider::GetReferenceInChildren<IErrorPresenter>(presentersParentId, nullErrorPresenter);
    IResponseReceiver& receiver =
        ReferencesProvider::GetReferenceInChildren<IResponseReceiver>(networkParentId, nullResponseReceiver);
    // Ends with this handler, so a response after its scene unloads never reaches it.
    receiver.OnResponseReceived().Subscribe(this, &ResponseHandler::HandleResponse);
}

void ResponseHandler::HandleResponse(const engine::HttpExchange& response, const Request& request) {
    engine::Result<void> handled = engine::Success();
    // A throwing callback or presenter is one more failure of this response;
    // it must not reach the connection's exchange and stop the queue.
    try {
        if (response.IsNetworkError() || response.IsHttpError()) {
            HandleError(response.ResponseCode(), request);
        } else {
            handled = HandleCompletion(response, request);
        }
    } catch (const std::exception& thrown) {
        handled = engine::Error(thrown.what());
    }
    if (!handled) {
        engine::Log::Plain("The response to " + std::string(RequestTypeName(request.Type())) +
                           " was not handled: " + handled.Failure().Text());
    }
}

void ResponseHandler::HandleError(std::int64_t errorCode, const Request& request) {
    errorPresenter->PresentError(request.Type(), errorCode);
    if (request.ErrorCallback() && !request.OwnerGone()) {
        request.ErrorCallback()(errorCode);
    }
}

engine::Result<void> ResponseHandler::HandleCompletion(const engine::HttpExchange& responseData,
                                                      const Request& request) {
    if (!request.CompletionCallback() || request.OwnerGone()) {
        return engine::Success();
    }
    if (!request.ResponseType()) {
        return engine::Error("the request has a completion callback but no response type");
    }
    const IResponseParser& parser = ResponseParsersFactory::ResponseParserByHandledType(*request.ResponseType());
    auto parsed = parser.ParseResponse(responseData, *request.ResponseType());
    if (!parsed) {
        // A download that is not a usable picture ends that request as surely
        // as a failed exchange; whoever waits for the picture must hear so.
        if (responseData.Kind() == engine::HttpResponseKind::Picture && request.ErrorCallback()) {
            request.ErrorCallback()(responseData.ResponseCode());
        }
        return std::move(parsed).Failure();
    }
    return request.CompletionCallback()(parsed.Value());
}

}  // namespace app
