#pragma once
// The lookup defaults of the network interfaces: they do nothing, and the
// null receiver keeps its subscribers but never raises.

#include "app/NetworkSystem/Interfaces/IRequestAuthorizer.h"
#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "app/NetworkSystem/Interfaces/IRequestsPresenter.h"
#include "app/NetworkSystem/Interfaces/IResponseReceiver.h"

namespace app {

class NullRequestSender final : public IRequestSender {
public:
    void SendRequest(Request) override {}
};

class NullResponseReceiver final : public IResponseReceiver {
public:
    ResponseReceivedView& OnResponseReceived() override { return onResponseReceived; }

private:
    ResponseReceivedEvent onResponseReceived;
};

class NullRequestAuthorizer final : public IRequestAuthorizer {
public:
    void AuthorizeRequest(engine::HttpExchange&) override {}
};

class NullRequestsPresenter final : public IRequestsPresenter {
public:
    void PresentRequestCount(int) override {}
};

}  // namespace app
