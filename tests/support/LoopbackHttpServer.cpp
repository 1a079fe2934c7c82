/*
 * Runs an HTTP or HTTPS server on a loopback port for tests and records the requests it gets. Both
 * public constructors delegate to the private one, which installs the recording, and Start()
 * binds, launches the thread and returns once the server is running. The request list is shared
 * between the server's threads and the test, so it is touched only under the mutex.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace test_support {

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(std::make_unique<httplib::Server>(), "http") {}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate)
    : LoopbackHttpServer(std::make_unique<httplib::SSLServer>(certificate.CertificateFile().c_str(),
                                                              certificate.KeyFile().c_str()),
                         "https") {}

LoopbackHttpServer::LoopbackHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : server(std::move(server)), scheme(std::move(scheme)) {
    // Without it the server's separate header and body writes meet the
    // client's delayed acknowledgement and every exchange waits ~40 ms.
    this->server->set_tcp_nodelay(true);
    // Runs on the server's own threads, hence the lock. It captures `this`, so the object must
    // stay where it is while the server lives.
    this->server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
        const std::lock_guard lock(mutex);
        received.push_back({request.method, request.path, request.body, request.headers, request.remote_port});
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    server->stop();
    // Without a successful Start() there is no thread, and joining it would throw.
    if (thread.joinable()) {
        thread.join();
    }
}

void LoopbackHttpServer::Start() {
    // Binding happens on the caller's thread, so the port is known, and a failure can be thrown,
    // before the server thread exists.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("the test server could not bind to 127.0.0.1");
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only ends a server that is already accepting; waiting here keeps
    // the destructor from racing the thread's start.
    while (!server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Meaningful only after Start(), which sets the port.
std::string LoopbackHttpServer::Address() const { return scheme + "://127.0.0.1:" + std::to_string(port); }

std::vector<ReceivedRequest> LoopbackHttpServer::Received() const {
    const std::lock_guard lock(mutex);
    // Returns a copy made under the lock, so the caller can read it while requests keep arriving.
    return received;
}

// Lets the system pick a free port, notes its number and closes the socket without ever listening,
// so a connection there should be refused. Nothing reserves the port afterwards, so use it soon.
int ClosedLoopbackPort() {
    const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketId);
    // getsockname stores the port in network byte order.
    return ntohs(address.sin_port);
}

}  // namespace test_support
