#pragma once
// Receives every finished exchange with its request. A network or HTTP
// failure goes to the error presenter and the request's error callback; a
// success is parsed into what the completion callback expects and handed to
// it. Whatever fails on the way is logged and ends that response only; a
// downloaded picture that does not decode also calls the error callback.
// When the request's owner is gone, the error presenter is still told, but
// neither callback runs.

#include <cstdint>
#include <string>

#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "app/ResponsingSystem/IErrorPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"

namespace app {

class ResponseHandler final : public engine::Component {
public:
    void HandleResponse(const engine::HttpExchange& response, const Request& request);
    void HandleError(std::int64_t errorCode, const Request& request);
    // Fails when the response could not be handed on; succeeds when it was,
    // or when nobody waits for it.
    engine::Result<void> HandleCompletion(const engine::HttpExchange& responseData, const Request& request);

    template <class V>
    void Visit(V& v) {
        v.Field("networkParentId", networkParentId);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    std::string networkParentId;
    std::string presentersParentId;

    NullErrorPresenter nullErrorPresenter;
    NullResponseReceiver nullResponseReceiver;
    IErrorPresenter* errorPresenter = &nullErrorPresenter;
};

}  // namespace app
