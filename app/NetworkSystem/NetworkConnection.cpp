/*
 * Works through a first-in, first-out queue, one request at a time. A frame's dispatch turns the
 * front request into an HTTP exchange and starts it, then a coroutine waits for the end and raises
 * the response event. The optional currentRequest is the gate: while it is set, dispatch returns
 * at once. Answered and dropped requests both pass through ClearCurrentRequest, which opens the
 * gate for the next frame.
 */
#include "app/NetworkSystem/NetworkConnection.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "app/NetworkSystem/Data/ServerUrl.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

namespace {

void LogDropped(RequestType type, const engine::Error& reason) {
    engine::Log::Plain("Request " + std::string(RequestTypeName(type)) + " was not sent: " + reason.Text());
}

}  // namespace

// Only appends, so a response subscriber or error callback may call it while another request is
// being finished. The presenter hears of the new request at the next dispatch or clearing, not
// here.
void NetworkConnection::SendRequest(Request request) { requests.push_back(std::move(request)); }

void NetworkConnection::Start() {
    requestsPresenter = &ReferencesProvider::GetReferenceInChildren<IRequestsPresenter>(presentersParentId,
                                                                                        nullRequestsPresenter);
    requestAuthorizer = &ReferencesProvider::GetReferenceInChildren<IRequestAuthorizer>(servicesParentId,
                                                                                        nullRequestAuthorizer);
    // May stay null; each dispatch then fails its request with an error instead of calling the
    // client.
    httpClient = World().Services().Get<engine::IHttpClient>();
}

void NetworkConnection::Update() { DispatchStep(); }

void NetworkConnection::DispatchStep() {
    if (currentRequest || requests.empty()) {
        return;
    }
    // Set before any outside code runs, so a request sent from within the authorizer or the client
    // joins the queue behind this one.
    currentRequest = std::move(requests.front());
    requests.pop_front();

    // The first entry of the matching type wins, and empty slots in the list are skipped.
    const auto configuration =
        std::find_if(requestsConfiguration.begin(), requestsConfiguration.end(), [&](const auto& candidate) {
            return candidate && candidate->RequestType() == currentRequest->Type();
        });
    if (configuration == requestsConfiguration.end()) {
        DropCurrentRequest();
        return;
    }
    // Borrowed from the shared pointer in requestsConfiguration, which has to keep the entry while
    // the request is current.
    currentRequestConfiguration = configuration->get();

    auto created = CreateHttpRequest(*currentRequest, *currentRequestConfiguration);
    // A failed build, a missing client and a refused start all end up in this one result, so a
    // single branch below logs and drops. created.Value() is read only once the build is known to
    // have succeeded.
    engine::Result<void> started = engine::Success();
    if (!created) {
        started = created.Failure();
    } else if (httpClient == nullptr) {
        started = engine::Error("no HTTP client is installed");
    } else {
        started = httpClient->Start(created.Value());
    }
    if (!started) {
        LogDropped(currentRequest->Type(), started.Failure());
        DropCurrentRequest();
        return;
    }
    auto exchange = std::move(created).Value();
    // Told before the exchange sequence starts: were the exchange already
    // finished, its clearing count must be the last word the UI hears.
    PresentCount(requests.size() + 1);
    StartSequence(ExchangeSequence(std::move(exchange)));
}

// Looked up for each request, not cached. An override with empty text counts as absent and falls
// through to the configuration. The pointer refers to text owned elsewhere, so use it at once;
// null means neither source exists.
const std::string* NetworkConnection::ServerAddress() const {
    if (const auto* chosen = World().Services().Get<ServerAddressOverride>(); chosen && !chosen->address.empty()) {
        return &chosen->address;
    }
    return connectionAddressConfiguration ? &connectionAddressConfiguration->ServerAddress() : nullptr;
}

engine::Result<std::shared_ptr<engine::HttpExchange>> NetworkConnection::CreateHttpRequest(
    const Request& request, const RequestConfiguration& configuration) {
    const std::string* address = ServerAddress();
    if (address == nullptr) {
        return engine::Error("there is no server address configuration");
    }
    std::shared_ptr<engine::HttpExchange> exchange;
    // Picture requests ignore the configured endpoint and method: the path comes from the payload,
    // and the method is GET.
    if (configuration.IsImageRequest()) {
        const std::string* path = request.Payload().GetText();
        if (path == nullptr) {
            return engine::Error("an image request needs the picture's path as its payload");
        }
        auto url = JoinWithinServer(*address, *path);
        if (!url) {
            return std::move(url).Failure();
        }
        exchange = std::make_shared<engine::HttpExchange>(std::move(url).Value(), "GET", engine::HttpResponseKind::Picture);
    } else {
        exchange = std::make_shared<engine::HttpExchange>(*address + configuration.Endpoint(),
                                                          configuration.RequestMethod(), engine::HttpResponseKind::Text);
        // A request without payload gets no body at all, though it still carries the JSON content
        // type.
        if (std::string body = request.Payload().ToJsonText(); !body.empty()) {
            exchange->SetBody(std::move(body));
        }
        exchange->SetRequestHeader("Content-Type", "application/json");
    }
    if (configuration.IsAuthorizationRequired()) {
        requestAuthorizer->AuthorizeRequest(*exchange);
    }
    exchange->SetTimeoutSeconds(DefaultWebRequestTimeout);
    // Checked last, so that a problem noted while the body, headers or authorization were added
    // stops the request before the client sees it.
    if (!exchange->Problem().empty()) {
        return engine::Error(exchange->Problem());
    }
    return exchange;
}

engine::Sequence NetworkConnection::ExchangeSequence(std::shared_ptr<engine::HttpExchange> exchange) {
    // Held as a std::function, not as its lambda: a coroutine frame with a
    // member of a type local to this file cannot be compiled with other
    // sources in one unit.
    const std::function<bool()> finished = [exchange] { return exchange->IsDone(); };
    co_await engine::WaitUntil(finished);
    // A copy: a subscriber may send new requests, and nothing it does may
    // change the record it is being told about.
    const Request sent = *currentRequest;
    // An exception leaving this coroutine would skip the clearing below, and with currentRequest
    // still set no later request would be sent.
    try {
        onResponseReceived.Raise(*exchange, sent);
    } catch (const std::exception& failure) {
        engine::Log::Plain(std::string("Handling a response failed: ") + failure.what());
    } catch (...) {
        engine::Log::Plain("Handling a response failed");
    }
    // Comes after the event, so requests sent by subscribers are counted: one waiting plus one
    // just sent presents 2.
    ClearCurrentRequest();
}

void NetworkConnection::DropCurrentRequest() {
    // Whoever counts on an answer (an icon awaited, a result to store) must
    // hear that none comes; the error presenter is not told, as no exchange
    // failed.
    const Request dropped = *currentRequest;
    // Clearing first means the callback finds the connection idle, and an exception from it cannot
    // block the queue. It is also why the request was copied.
    ClearCurrentRequest();
    if (dropped.ErrorCallback() && !dropped.OwnerGone()) dropped.ErrorCallback()(Request::NotSent);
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
