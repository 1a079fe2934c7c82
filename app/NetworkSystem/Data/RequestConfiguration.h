#pragma once
// How one request type travels: a designer-set configuration asset, one per
// type, listed on the network connection.

#include <string>

#include "app/NetworkSystem/Data/RequestType.h"

namespace app {

class RequestConfiguration {
public:
    RequestConfiguration() = default;
    RequestConfiguration(app::RequestType theRequestType, bool theIsImageRequest, bool theIsAuthorizationRequired,
                         std::string theEndpoint, app::RequestMethod theRequestMethod)
        : requestType(theRequestType),
          isImageRequest(theIsImageRequest),
          isAuthorizationRequired(theIsAuthorizationRequired),
          endpoint(std::move(theEndpoint)),
          requestMethod(theRequestMethod) {}

    app::RequestType RequestType() const { return requestType; }
    // The URL is the server address and the payload text; the body is a picture.
    bool IsImageRequest() const { return isImageRequest; }
    // The authorization hook runs on the request before it is sent.
    bool IsAuthorizationRequired() const { return isAuthorizationRequired; }
    // Appended to the server address as it stands, for non-image requests.
    const std::string& Endpoint() const { return endpoint; }
    // The method's wire text, "POST" or "GET".
    std::string RequestMethod() const { return std::string(RequestMethodText(requestMethod)); }

    template <class V>
    void Visit(V& v) {
        v.Field("requestType", requestType);
        v.Field("isImageRequest", isImageRequest);
        v.Field("isAuthorizationRequired", isAuthorizationRequired);
        v.Field("endpoint", endpoint);
        v.Field("requestMethod", requestMethod);
    }

private:
    app::RequestType requestType = app::RequestType::Login;
    bool isImageRequest = false;
    bool isAuthorizationRequired = false;
    std::string endpoint;
    app::RequestMethod requestMethod = app::RequestMethod::POST;
};

}  // namespace app
