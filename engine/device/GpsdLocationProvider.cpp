/*
 * Keeps a streaming session with gpsd and hands out the newest usable fix. Open must succeed
 * before Poll can return anything, and the connection pointer is the only record of whether a
 * session exists. When reading fails, Poll closes the session itself, so a later Open starts a new
 * one.
 */
#include "engine/device/GpsdLocationProvider.h"

#include <gps.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

struct GpsdLocationProvider::Connection {
    gps_data_t data{};
};

GpsdLocationProvider::GpsdLocationProvider(std::string gpsdHost, std::string gpsdPort)
    : host(std::move(gpsdHost)), port(std::move(gpsdPort)) {}

GpsdLocationProvider::~GpsdLocationProvider() { Close(); }

bool GpsdLocationProvider::Open() {
    if (connection) return true;
    // Stored in the member only once gps_open has succeeded, so Close never handles a session that
    // was not opened.
    auto opening = std::make_unique<Connection>();
    if (gps_open(host.c_str(), port.c_str(), &opening->data) != 0) {
        // Said once: Open is retried while the position is asked for.
        if (!warned) Log::Warning("gpsd does not answer at " + host + ":" + port + "; no location fix yet");
        warned = true;
        return false;
    }
    gps_stream(&opening->data, WATCH_ENABLE | WATCH_JSON, nullptr);
    connection = std::move(opening);
    warned = false;
    return true;
}

void GpsdLocationProvider::Close() {
    if (!connection) return;
    gps_stream(&connection->data, WATCH_DISABLE, nullptr);
    gps_close(&connection->data);
    connection.reset();
}

std::optional<LocationReading> GpsdLocationProvider::Poll() {
    if (!connection) return std::nullopt;
    std::optional<LocationReading> newest;
    // Reads until nothing is waiting, with a timeout of 0 so that it does not block; later fixes
    // overwrite earlier ones.
    while (gps_waiting(&connection->data, 0)) {
        if (gps_read(&connection->data, nullptr, 0) < 0) {
            Log::Warning("gpsd closed the connection; the last fix is kept");
            Close();
            // Close has reset the connection, so the loop must not test it again; a fix read
            // earlier in this call is still delivered.
            return newest;
        }
        const gps_fix_t& fix = connection->data.fix;
        if (fix.mode < MODE_2D || !std::isfinite(fix.latitude) || !std::isfinite(fix.longitude)) continue;
        const double accuracy = std::isfinite(fix.eph) ? fix.eph : 0;
        const double timestamp = static_cast<double>(fix.time.tv_sec) + static_cast<double>(fix.time.tv_nsec) * 1e-9;
        newest = LocationReading{fix.latitude, fix.longitude, accuracy, timestamp};
    }
    return newest;
}

}  // namespace engine
