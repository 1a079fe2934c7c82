#pragma once
// The HTTP engine: Boost.Beast with one event loop per I/O thread, each
// connection owned by one loop, so the hot path shares no lock between
// threads. Requests that block (password hashes, durable writes, files) run
// on a separate worker pool and their answers return to the connection's
// loop; quick ones are answered on the loop itself. Password hashes have a
// pool of their own, sized by the memory a hash takes, with a bounded queue
// in front, so a login flood neither exhausts memory nor delays a game.
// Idle keep-alive connections cost no thread.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/api/ApiRouter.h"
#include "server/core/Logger.h"

namespace boost::asio::ssl {
class context;
}

namespace server {

struct HttpOptions {
    int ioThreads = 0;  // event loops; 0: one per core
    int workers = 1;    // threads for blocking requests
    int hashLanes = 1;  // threads for requests that hash a password
    // Logins waiting for a hash lane; one more is refused with 503 at once,
    // and one that waited longer than hashQueueWait is refused when its turn comes.
    int hashQueueLength = 256;
    std::chrono::milliseconds hashQueueWait{2000};
    // Connections served at once. A few beyond are read for one request,
    // answered (/healthz normally, anything else 503) and closed; further
    // ones are closed at once.
    int maxConnections = 10000;
    std::size_t maxBodyBytes = 64 * 1024;
    // From the end of the previous answer (or the connection's start) to the
    // end of the next request's header, idle keep-alive time included.
    std::chrono::milliseconds headerTimeout{10000};
    // From the end of the header to the end of the body.
    std::chrono::milliseconds bodyTimeout{10000};
    // One line per answered request; none when null.
    Logger* accessLog = nullptr;
    // An answer that took this long or longer, from its request's header to
    // its last byte, is logged to slowLog with the time of each stage; 0: none.
    double slowRequestMs = 0;
    Logger* slowLog = nullptr;
    // Every connection speaks TLS with these settings when set; they outlive
    // the server.
    boost::asio::ssl::context* tls = nullptr;
};

struct HttpLanes;

class HttpServer {
public:
    HttpServer(const ApiRouter& router, HttpOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; port 0 picks a free one. Returns the port, or -1.
    int Bind(const std::string& address, int port);
    // Serves until Stop(); returns false if it could not serve.
    bool Run();
    // Safe from any thread, also before Run() has started.
    void Stop();
    int MaxConnections() const { return options.maxConnections; }

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    void Accept();
    // After an accept error (no file descriptors left, say) the loop waits,
    // longer each time, rather than spinning on the same error.
    void PauseAccepting();

    const ApiRouter& router;
    const HttpOptions options;
    // Declared before what uses them: destroyed last, after every connection.
    std::unique_ptr<HttpLanes> lanes;
    std::vector<std::unique_ptr<boost::asio::io_context>> loops;
    std::vector<WorkGuard> keepRunning;
    std::size_t nextLoop = 0;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::steady_timer acceptPause;
    std::chrono::milliseconds acceptBackoff{0};
};

}  // namespace server
