#pragma once
// Who takes requests for the game server: the network connection, or a mock
// sender standing in for it.

#include "app/NetworkSystem/Data/Request.h"

namespace app {

class IRequestSender {
public:
    virtual ~IRequestSender() = default;
    virtual void SendRequest(Request request) = 0;
};

}  // namespace app
