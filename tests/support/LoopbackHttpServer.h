#pragma once
// A real HTTP server on 127.0.0.1 and a free port, running on its own thread
// for the life of a test. It records every request it receives; routes answer
// from handlers the test installs.

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificate.h"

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
    // The HTTPS twin, presenting this certificate.
    explicit LoopbackHttpServer(const TestCertificate& certificate);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Routes must be installed before Start().
    httplib::Server& Routes() { return *server; }
    void Start();

    // "http://127.0.0.1:PORT" (https for the twin), no trailing slash.
    std::string Address() const;
    int Port() const { return port; }
    std::vector<ReceivedRequest> Received() const;

private:
    explicit LoopbackHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme);

    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<ReceivedRequest> received;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int ClosedLoopbackPort();

}  // namespace test_support
