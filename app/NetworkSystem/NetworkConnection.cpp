#include "app/NetworkSystem/NetworkConnection.h"

#include <algorithm>
#include <exception>

#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "app/NetworkSystem/Data/ServerUrl.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

namespace {

void LogDropped(RequestType type, const std::string& reason) {
    engine::Log::Plain("Request " + std::string(RequestTypeName(type)) + " was not sent: " + reason);
}

}  // namespace

void NetworkConnection::SendRequest(Request request) { requests.push_back(std::move(request)); }

void NetworkConnection::Start() {
    requestsPresenter = &ReferencesProvider::GetReferenceInChildren<IRequestsPresenter>(presentersParentId,
                                                                                        nullRequestsPresenter);
    requestAuthorizer = &ReferencesProvider::GetReferenceInChildren<IRequestAuthorizer>(servicesParentId,
                                                                                        nullRequestAuthorizer);
    httpClient = World().Services().Get<engine::IHttpClient>();
}

void NetworkConnection::Update() { DispatchStep(); }

void NetworkConnection::DispatchStep() {
    if (currentRequest || requests.empty()) {
        return;
    }
    currentRequest = std::move(requests.front());
    requests.pop_front();

    const auto configuration =
        std::find_if(requestsConfiguration.begin(), requestsConfiguration.end(), [&](const auto& candidate) {
            return candidate && candidate->RequestType() == currentRequest->Type();
        });
    if (configuration == requestsConfiguration.end()) {
        ClearCurrentRequest();
        return;
    }
    currentRequestConfiguration = configuration->get();

    std::string error;
    auto exchange = CreateHttpRequest(*currentRequest, *currentRequestConfiguration, error);
    if (exchange && httpClient == nullptr) {
        error = "no HTTP client is installed";
        exchange.reset();
    }
    if (exchange) {
        const engine::HttpStartResult started = httpClient->Start(exchange);
        if (!started.started) {
            error = started.error;
            exchange.reset();
        }
    }
    if (!exchange) {
        LogDropped(currentRequest->Type(), error);
        ClearCurrentRequest();
        return;
    }
    // Told before the exchange sequence starts: were the exchange already
    // finished, its clearing count must be the last word the UI hears.
    PresentCount(requests.size() + 1);
    StartSequence(ExchangeSequence(std::move(exchange)));
}

const std::string* NetworkConnection::ServerAddress() const {
    if (const auto* chosen = World().Services().Get<ServerAddressOverride>(); chosen && !chosen->address.empty()) {
        return &chosen->address;
    }
    return connectionAddressConfiguration ? &connectionAddressConfiguration->ServerAddress() : nullptr;
}

std::shared_ptr<engine::HttpExchange> NetworkConnection::CreateHttpRequest(const Request& request,
                                                                           const RequestConfiguration& configuration,
                                                                           std::string& error) {
    const std::string* address = ServerAddress();
    if (address == nullptr) {
        error = "there is no server address configuration";
        return nullptr;
    }
    std::shared_ptr<engine::HttpExchange> exchange;
    if (configuration.IsImageRequest()) {
        const std::string* path = request.Payload().GetText();
        if (path == nullptr) {
            error = "an image request needs the picture's path as its payload";
            return nullptr;
        }
        JoinedUrl url = JoinWithinServer(*address, *path);
        if (!url.url) {
            error = url.error;
            return nullptr;
        }
        exchange = std::make_shared<engine::HttpExchange>(std::move(*url.url), "GET", engine::HttpResponseKind::Picture);
    } else {
        exchange = std::make_shared<engine::HttpExchange>(*address + configuration.Endpoint(),
                                                          configuration.RequestMethod(), engine::HttpResponseKind::Text);
        if (std::string body = request.Payload().ToJsonText(); !body.empty()) {
            exchange->SetBody(std::move(body));
        }
        exchange->SetRequestHeader("Content-Type", "application/json");
    }
    if (configuration.IsAuthorizationRequired()) {
        requestAuthorizer->AuthorizeRequest(*exchange);
    }
    exchange->SetTimeoutSeconds(DefaultWebRequestTimeout);
    if (!exchange->Problem().empty()) {
        error = exchange->Problem();
        return nullptr;
    }
    return exchange;
}

engine::Sequence NetworkConnection::ExchangeSequence(std::shared_ptr<engine::HttpExchange> exchange) {
    auto finished = [exchange] { return exchange->IsDone(); };
    co_await engine::WaitUntil(finished);
    // A copy: a subscriber may send new requests, and nothing it does may
    // change the record it is being told about.
    const Request sent = *currentRequest;
    try {
        onResponseReceived.Raise(*exchange, sent);
    } catch (const std::exception& failure) {
        engine::Log::Plain(std::string("Handling a response failed: ") + failure.what());
    } catch (...) {
        engine::Log::Plain("Handling a response failed");
    }
    ClearCurrentRequest();
}

void NetworkConnection::ClearCurrentRequest() {
    currentRequest.reset();
    currentRequestConfiguration = nullptr;
    PresentCount(requests.size());
}

void NetworkConnection::PresentCount(std::size_t count) {
    requestsPresenter->PresentRequestCount(static_cast<int>(count));
}

}  // namespace app
