#pragma once
// Stands in for the network connection for login and token refresh,
// answering inside SendRequest from designer-set records.

#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"

namespace app {

class LoginMocker final : public engine::Component, public IRequestSender {
public:
    void SendRequest(Request request) override;

    template <class V>
    void Visit(V& v) {
        v.Field("loginResponse", loginResponse);
        v.Field("refreshSessionResponse", refreshSessionResponse);
    }

private:
    common::LoginResponse loginResponse;
    // The user ID and token of the refresh answer, kept in the login record's
    // shape so the designer fills both alike.
    common::LoginResponse refreshSessionResponse;
};

}  // namespace app
