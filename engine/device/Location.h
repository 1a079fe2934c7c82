#pragma once
// The device's position.
//
//   ILocationService::Start(request) / Stop() / IsRunning()
//   ILocationService::LastReading()   the latest fix; the empty reading (0, 0)
//                                     before any, and the last one after Stop
//   ILocationProvider                 where fixes come from: a fixed position
//                                     (settings, --position, the drive
//                                     protocol) or gpsd
//
// Everything runs on the frame-loop thread: LastReading() takes whatever the
// provider has ready without waiting for it.

#include <memory>
#include <optional>

namespace engine {

struct LocationReading {
    double latitude = 0;   // degrees
    double longitude = 0;  // degrees
    double horizontalAccuracy = 0;  // metres; 0 when unknown
    double timestamp = 0;  // seconds since 1970-01-01 UTC; 0 before any fix
};

struct LocationRequest {
    double desiredAccuracy = 10;  // metres
    double updateDistance = 10;   // metres a fix must move to replace the last one
};

class ILocationService {
public:
    virtual ~ILocationService() = default;
    virtual void Start(const LocationRequest& request) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    virtual LocationReading LastReading() = 0;
};

class ILocationProvider {
public:
    virtual ~ILocationProvider() = default;
    // False when the source cannot be reached now; Start tries again next time.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The newest fix since the last call, if any; never blocks.
    virtual std::optional<LocationReading> Poll() = 0;
};

// Great-circle distance in metres.
double DistanceMetres(const LocationReading& a, const LocationReading& b);

class LocationService final : public ILocationService {
public:
    // Without a provider the service runs but never has a fix.
    explicit LocationService(std::unique_ptr<ILocationProvider> provider);
    ~LocationService() override;

    void Start(const LocationRequest& request) override;
    void Stop() override;
    bool IsRunning() const override { return running; }
    LocationReading LastReading() override;

    // Whether fixes can come at all: a provider is configured.
    bool HasProvider() const { return provider != nullptr; }

    // Replaces the provider by a fixed position (the drive protocol moves the
    // device this way); takes effect at once when running.
    void SetFixedPosition(double latitude, double longitude);

private:
    std::unique_ptr<ILocationProvider> provider;
    LocationRequest request;
    LocationReading last;
    bool running = false;
    bool opened = false;
};

// A position that stays where it is put. Each Poll after Open, and after a
// move, reports it once with the current time.
class FixedLocationProvider final : public ILocationProvider {
public:
    FixedLocationProvider(double latitude, double longitude);
    bool Open() override;
    void Close() override {}
    std::optional<LocationReading> Poll() override;

private:
    double latitude;
    double longitude;
    bool fresh = false;
};

// A service for tests of code that starts, stops and reads the location.
class FakeLocationService final : public ILocationService {
public:
    void Start(const LocationRequest& startRequest) override {
        running = true;
        lastRequest = startRequest;
        ++starts;
    }
    void Stop() override {
        running = false;
        ++stops;
    }
    bool IsRunning() const override { return running; }
    LocationReading LastReading() override { return reading; }

    LocationReading reading;
    LocationRequest lastRequest;
    bool running = false;
    int starts = 0;
    int stops = 0;
};

}  // namespace engine
