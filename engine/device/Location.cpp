/*
 * Keeps the device's latest position, taken from whatever provider it holds. Start opens the
 * provider, LastReading drains its queued fixes into the kept reading, and Stop closes it but
 * leaves that reading in place. SetFixedPosition swaps in a provider that gives out one fix per
 * Open, so a restart is what makes a new position arrive.
 */
#include "engine/device/Location.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

double DistanceMetres(const LocationReading& a, const LocationReading& b) {
    constexpr double earthRadius = 6'371'000;
    constexpr double toRadians = 3.14159265358979323846 / 180;
    const double dLat = (b.latitude - a.latitude) * toRadians;
    const double dLon = (b.longitude - a.longitude) * toRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.latitude * toRadians) * std::cos(b.latitude * toRadians) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    // Rounding can push h just above 1 for opposite points on the globe, where asin would return
    // NaN, so it is capped.
    return 2 * earthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

LocationService::LocationService(std::unique_ptr<ILocationProvider> source) : provider(std::move(source)) {}

LocationService::~LocationService() { Stop(); }

void LocationService::Start(const LocationRequest& startRequest) {
    request = startRequest;
    running = true;
    if (provider && !opened) opened = provider->Open();
}

void LocationService::Stop() {
    if (provider && opened) provider->Close();
    opened = false;
    running = false;
}

LocationReading LocationService::LastReading() {
    if (!running || !provider) return last;
    // A provider that was unreachable at Start (gpsd not up yet) gets another
    // chance whenever the position is asked for.
    if (!opened) opened = provider->Open();
    if (!opened) return last;
    while (std::optional<LocationReading> fix = provider->Poll()) {
        // Distance is measured from the kept reading, not from the previous fix. With
        // updateDistance 10, a fix 6 m away is dropped, and a later one 12 m from the kept reading
        // replaces it, so slow movement still adds up.
        const bool first = last.timestamp == 0;
        if (first || DistanceMetres(last, *fix) >= request.updateDistance) last = *fix;
    }
    return last;
}

void LocationService::SetFixedPosition(double latitude, double longitude) {
    // Stop clears the flag, so it is saved first to know whether to restart.
    const bool wasRunning = running;
    Stop();
    provider = std::make_unique<FixedLocationProvider>(latitude, longitude);
    // A moved device is where it was moved to, however short the move.
    last = {};
    if (wasRunning) Start(request);
}

FixedLocationProvider::FixedLocationProvider(double lat, double lon) : latitude(lat), longitude(lon) {}

bool FixedLocationProvider::Open() {
    fresh = true;
    return true;
}

std::optional<LocationReading> FixedLocationProvider::Poll() {
    if (!fresh) return std::nullopt;
    fresh = false;
    return LocationReading{latitude, longitude, 0, Now()};
}

}  // namespace engine
