#pragma once
// The one component that talks to the game server. Requests queue in arrival
// order; each frame at most one is sent, and only while none is in flight.
// When an exchange finishes, OnResponseReceived hands it with its request to
// the response handler; the connection interprets no response itself. A
// request that cannot be sent (no configuration for its type, no URL within
// the server, refused by the HTTP client) is dropped and its error callback
// called.
//
// Collaborators, found at start: the request authorizer (servicesParentId),
// the request-count presenter (presentersParentId) and the HTTP client (a
// world service). The count presented is the number of requests pending, the
// one in flight included.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkSystem/Data/ConnectionAddressConfiguration.h"
#include "app/NetworkSystem/Data/Request.h"
#include "app/NetworkSystem/Data/RequestConfiguration.h"
#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "engine/core/Component.h"
#include "engine/net/IHttpClient.h"

namespace app {

class NetworkConnection final : public engine::Component, public IRequestSender, public IResponseReceiver {
public:
    static constexpr int DefaultWebRequestTimeout = 10;

    // Queues the request; nothing else happens until a frame's dispatch. May
    // be called at any time, also before the connection has started.
    void SendRequest(Request request) override;
    ResponseReceivedView& OnResponseReceived() override { return onResponseReceived; }

    // Whether a request is in flight.
    bool IsBusy() const { return currentRequest.has_value(); }
    // Requests waiting or in flight.
    std::size_t PendingRequests() const { return requests.size() + (IsBusy() ? 1 : 0); }

    template <class V>
    void Visit(V& v) {
        v.Field("servicesParentId", servicesParentId);
        v.Field("presentersParentId", presentersParentId);
        v.Field("connectionAddressConfiguration", connectionAddressConfiguration);
        v.Field("requestsConfiguration", requestsConfiguration);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void DispatchStep();
    // The exchange for the current request, not yet started.
    engine::Result<std::shared_ptr<engine::HttpExchange>> CreateHttpRequest(const Request& request,
                                                                            const RequestConfiguration& configuration);
    const std::string* ServerAddress() const;
    engine::Sequence ExchangeSequence(std::shared_ptr<engine::HttpExchange> exchange);
    // Ends the current request unsent: its error callback is called.
    void DropCurrentRequest();
    void ClearCurrentRequest();
    void PresentCount(std::size_t count);

    std::string servicesParentId;
    std::string presentersParentId;
    std::shared_ptr<const ConnectionAddressConfiguration> connectionAddressConfiguration;
    std::vector<std::shared_ptr<const RequestConfiguration>> requestsConfiguration;

    // Idle when unset. An explicit "none" rather than a marker value, so that
    // a request that happens to be built empty still counts as in flight.
    std::optional<Request> currentRequest;
    const RequestConfiguration* currentRequestConfiguration = nullptr;
    std::deque<Request> requests;

    NullRequestsPresenter nullRequestsPresenter;
    NullRequestAuthorizer nullRequestAuthorizer;
    IRequestsPresenter* requestsPresenter = &nullRequestsPresenter;
    IRequestAuthorizer* requestAuthorizer = &nullRequestAuthorizer;
    engine::IHttpClient* httpClient = nullptr;

    ResponseReceivedEvent onResponseReceived;
};

}  // namespace app
