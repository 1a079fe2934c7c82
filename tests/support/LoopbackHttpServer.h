#pragma once
// A real HTTP server on 127.0.0.1 and a free port, running on its own thread
// for the life of a test. It records every request it receives; routes answer
// from handlers the test installs.

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
    int remotePort = 0;

    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Routes must be installed before Start().
    httplib::Server& Routes() { return server; }
    void Start();

    // "http://127.0.0.1:PORT", no trailing slash.
    std::string Address() const;
    std::vector<ReceivedRequest> Received() const;

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<ReceivedRequest> received;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int ClosedLoopbackPort();

}  // namespace test_support
