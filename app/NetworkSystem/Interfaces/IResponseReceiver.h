#pragma once
// Where finished exchanges are announced, each with the request as it was
// sent. The exchange is only valid while the event runs.

#include "app/NetworkSystem/Data/Request.h"
#include "engine/core/Event.h"
#include "engine/net/HttpExchange.h"

namespace app {

using ResponseReceivedEvent = engine::Event<const engine::HttpExchange&, const Request&>;
using ResponseReceivedView = engine::EventView<const engine::HttpExchange&, const Request&>;

class IResponseReceiver {
public:
    virtual ~IResponseReceiver() = default;
    // Subscribe and unsubscribe here; only the receiver raises it.
    virtual ResponseReceivedView& OnResponseReceived() = 0;
};

}  // namespace app
