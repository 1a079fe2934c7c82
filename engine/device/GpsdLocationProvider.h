#pragma once
// Fixes from a running gpsd (the desktop's GPS daemon), read without blocking.

#include <memory>
#include <string>

#include "engine/device/Location.h"

namespace engine {

class GpsdLocationProvider final : public ILocationProvider {
public:
    GpsdLocationProvider(std::string host, std::string port);
    ~GpsdLocationProvider() override;

    bool Open() override;
    void Close() override;
    std::optional<LocationReading> Poll() override;

private:
    struct Connection;
    std::string host;
    std::string port;
    std::unique_ptr<Connection> connection;
    bool warned = false;
};

}  // namespace engine
