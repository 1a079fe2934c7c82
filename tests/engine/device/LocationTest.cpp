/*
 * Checks LocationService against three kinds of source: a scripted list of fixes, a fixed position
 * and a gpsd client talking to a small server on loopback. The service is started and then asked
 * for its last reading, and it is that call which brings in new fixes. An all-zero reading stands
 * for no fix yet, so the tests use a zero timestamp to tell waiting from success. The server runs
 * on its own thread and must outlive the client connected to it.
 */
#include "engine/device/Location.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/GpsdLocationProvider.h"

namespace engine {
namespace {

// Fixes handed out one per Poll, as a receiver would deliver them.
class ScriptedProvider final : public ILocationProvider {
public:
    // The counter is optional and not owned, so it has to outlive the provider when one is given.
    explicit ScriptedProvider(std::deque<LocationReading> script, int* opens = nullptr, bool reachable = true)
        : fixes(std::move(script)), openCount(opens), canOpen(reachable) {}
    bool Open() override {
        if (openCount) ++*openCount;
        return canOpen;
    }
    void Close() override {}
    std::optional<LocationReading> Poll() override {
        // An empty script means no new fix, which leaves the service with the reading it already
        // has.
        if (fixes.empty()) return std::nullopt;
        LocationReading next = fixes.front();
        fixes.pop_front();
        return next;
    }
    std::deque<LocationReading> fixes;
    int* openCount;
    // Public and mutable so that a test can make the source reachable after the service has taken
    // ownership of it.
    bool canOpen;
};

TEST(LocationServiceTest, EmptyBeforeAFixThenTheLatestAndKeptAfterStop) {
    LocationService service(std::make_unique<FixedLocationProvider>(52.2297, 21.0122));
    EXPECT_FALSE(service.IsRunning());
    EXPECT_EQ(service.LastReading().latitude, 0);
    EXPECT_EQ(service.LastReading().longitude, 0);

    service.Start({});
    const LocationReading fix = service.LastReading();
    EXPECT_DOUBLE_EQ(fix.latitude, 52.2297);
    EXPECT_DOUBLE_EQ(fix.longitude, 21.0122);
    // 1.5e9 seconds after the Unix epoch falls in 2017, so the timestamp must be wall-clock time
    // and not time since start-up.
    EXPECT_GT(fix.timestamp, 1.5e9);

    service.Stop();
    EXPECT_FALSE(service.IsRunning());
    // Stopping ends the updates but does not clear the last fix.
    EXPECT_DOUBLE_EQ(service.LastReading().latitude, 52.2297);
}

TEST(LocationServiceTest, FixesCloserThanTheUpdateDistanceAreIgnored) {
    // About 5.6 m, then 111 m north of the first fix.
    std::deque<LocationReading> script{{52.0, 21.0, 5, 100}, {52.00005, 21.0, 5, 101}, {52.001, 21.0, 5, 102}};
    LocationService service(std::make_unique<ScriptedProvider>(script));
    service.Start({10, 10});
    // One reading is enough to work through the queued fixes up to the third, which is 111 m from
    // the first and so passes the 10 m limit.
    EXPECT_DOUBLE_EQ(service.LastReading().latitude, 52.001);

    // The result above would be the same without any filter. Ending the script at the 5.6 m step
    // shows that this fix is really dropped and 52.0 stays.
    LocationService fine(std::make_unique<ScriptedProvider>(std::deque<LocationReading>{script[0], script[1]}));
    fine.Start({10, 10});
    EXPECT_DOUBLE_EQ(fine.LastReading().latitude, 52.0);
}

TEST(LocationServiceTest, AnUnreachableProviderIsRetriedAndNoProviderNeverHasAFix) {
    int opens = 0;
    auto provider = std::make_unique<ScriptedProvider>(std::deque<LocationReading>{{1, 2, 0, 100}}, &opens, false);
    // Moving the unique_ptr does not move the object it points to, so this reference stays valid
    // while the service lives.
    ScriptedProvider& source = *provider;
    LocationService service(std::move(provider));
    service.Start({});
    EXPECT_EQ(service.LastReading().timestamp, 0);
    source.canOpen = true;
    EXPECT_DOUBLE_EQ(service.LastReading().latitude, 1);
    // One attempt in Start, one in the reading that failed and one in the reading that succeeded
    // make three.
    EXPECT_EQ(opens, 3);

    LocationService none(nullptr);
    none.Start({});
    // Running only says that Start was called; without a provider the reading stays zero.
    EXPECT_TRUE(none.IsRunning());
    EXPECT_FALSE(none.HasProvider());
    EXPECT_EQ(none.LastReading().latitude, 0);
}

TEST(LocationServiceTest, AFixedPositionSetWhileRunningIsReadAtOnce) {
    LocationService service(nullptr);
    service.Start({});
    service.SetFixedPosition(50.0614, 19.9366);
    EXPECT_TRUE(service.HasProvider());
    EXPECT_DOUBLE_EQ(service.LastReading().latitude, 50.0614);
    service.SetFixedPosition(50.0615, 19.9366);  // 11 m, but a move is a move
    EXPECT_DOUBLE_EQ(service.LastReading().latitude, 50.0615);
}

TEST(LocationTest, DistanceBetweenWarsawAndKrakow) {
    // The band of 2 km is under one percent of the distance, wide enough for either a spherical or
    // an ellipsoidal earth.
    EXPECT_NEAR(DistanceMetres({52.2297, 21.0122, 0, 0}, {50.0647, 19.9450, 0, 0}), 252'000, 2'000);
}

// A one-connection gpsd on loopback that answers the watch request with a
// version line and one fix, the way gpsd speaks its JSON protocol.
class FakeGpsd {
public:
    FakeGpsd() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the kernel pick a free one. getsockname below reads it back, so
        // test runs side by side do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = std::to_string(ntohs(address.sin_port));
        // Started after listen, so a client can already connect before the thread reaches accept.
        // The thread keeps this pointer, which is why the class cannot be copied.
        server = std::thread([this] { Serve(); });
    }
    FakeGpsd(const FakeGpsd&) = delete;
    FakeGpsd& operator=(const FakeGpsd&) = delete;
    ~FakeGpsd() {
        ::shutdown(listener, SHUT_RDWR);
        // The shutdown before it wakes an accept that no client has answered. The listener is
        // closed after the join, so the thread never uses a closed descriptor.
        server.join();
        ::close(listener);
    }
    std::string port;

private:
    void Serve() {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) return;
        const std::string lines =
            "{\"class\":\"VERSION\",\"release\":\"3.22\",\"rev\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n"
            "{\"class\":\"TPV\",\"device\":\"/dev/ttyACM0\",\"mode\":3,\"time\":\"2019-03-15T14:05:09.000Z\","
            "\"lat\":52.2297,\"lon\":21.0122,\"eph\":4.5}\n";
        (void)!::write(client, lines.data(), lines.size());
        char buffer[256];
        // Discards the watch request and holds the connection until the client closes it. Closing
        // with unread input could reset the connection and lose the fix.
        while (::read(client, buffer, sizeof buffer) > 0) {
        }
        ::close(client);
    }
    int listener = -1;
    std::thread server;
};

TEST(GpsdLocationProviderTest, ReadsAFixFromGpsdWithoutBlocking) {
    FakeGpsd gpsd;
    LocationService service(std::make_unique<GpsdLocationProvider>("127.0.0.1", gpsd.port));
    service.Start({});
    LocationReading fix;
    // The provider does not block, so the fix may need several readings. The loop gives up after
    // 500 waits of 10 ms, about five seconds.
    for (int i = 0; i < 500 && fix.timestamp == 0; ++i) {
        fix = service.LastReading();
        if (fix.timestamp == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_DOUBLE_EQ(fix.latitude, 52.2297);
    EXPECT_DOUBLE_EQ(fix.longitude, 21.0122);
    EXPECT_DOUBLE_EQ(fix.horizontalAccuracy, 4.5);
    // 2019-03-15T14:05:09Z in seconds since the Unix epoch: 1552608000 for the day plus 50709 for
    // the time.
    EXPECT_DOUBLE_EQ(fix.timestamp, 1552658709.0);
    service.Stop();
}

TEST(GpsdLocationProviderTest, NoGpsdIsSaidOnceAndGivesTheEmptyReading) {
    LogCapture log;
    LocationService service(std::make_unique<GpsdLocationProvider>("127.0.0.1", "1"));
    service.Start({});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(service.LastReading().timestamp, 0);
    // Start and three readings all meet the closed port, yet together they log a single entry.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("gpsd does not answer", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
