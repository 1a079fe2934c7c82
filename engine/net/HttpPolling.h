#pragma once
// Moves an HTTP client's exchanges on once a frame. Add it to the world's
// Progress phase next to installing the client as a service:
//
//   world.Services().Set<engine::IHttpClient>(client);
//   world.AddSystem(engine::FramePhase::Progress, polling);

#include "engine/core/World.h"
#include "engine/net/IHttpClient.h"

namespace engine {

class HttpPolling final : public IFrameSystem {
public:
    explicit HttpPolling(IHttpClient& theClient) : client(theClient) {}
    void OnFrame(World&) override { client.Poll(); }

private:
    IHttpClient& client;
};

}  // namespace engine
