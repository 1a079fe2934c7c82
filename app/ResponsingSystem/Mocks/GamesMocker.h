#pragma once
// Stands in for the network connection for playability and game starts,
// answering inside SendRequest from designer-set data. No queue, no HTTP, no
// error path: a request it does not answer gets no callback at all.

#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "engine/core/Component.h"

namespace app {

class GamesMocker final : public engine::Component, public IRequestSender {
public:
    void SendRequest(Request request) override;

    template <class V>
    void Visit(V& v) {
        v.Field("canPlay", canPlay);
    }

private:
    bool canPlay = false;
};

}  // namespace app
