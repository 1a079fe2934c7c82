#pragma once
// Adds what authorization needs (headers) to a request about to be sent.

#include "engine/net/HttpExchange.h"

namespace app {

class IRequestAuthorizer {
public:
    virtual ~IRequestAuthorizer() = default;
    virtual void AuthorizeRequest(engine::HttpExchange& request) = 0;
};

}  // namespace app
