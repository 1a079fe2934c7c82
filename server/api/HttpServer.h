#pragma once
// The HTTP engine: Boost.Beast with one event loop per I/O thread, each
// connection owned by one loop, so the hot path shares no lock between
// threads. Requests that block (password hashes, durable writes, files) run
// on a separate worker pool and their answers return to the connection's
// loop; quick ones are answered on the loop itself. Idle keep-alive
// connections cost no thread.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/api/ApiRouter.h"
#include "server/core/Logger.h"

namespace server {

struct HttpOptions {
    int ioThreads = 0;  // event loops; 0: one per core
    int workers = 1;    // threads for blocking requests
    std::size_t maxBodyBytes = 64 * 1024;
    // From the end of the previous answer (or the connection's start) to the
    // end of the next request's header, idle keep-alive time included.
    std::chrono::milliseconds headerTimeout{10000};
    // From the end of the header to the end of the body.
    std::chrono::milliseconds bodyTimeout{10000};
    // One line per answered request; none when null.
    Logger* accessLog = nullptr;
};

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

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    void Accept();

    const ApiRouter& router;
    const HttpOptions options;
    // Declared before what uses them: destroyed last, after every connection.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops;
    std::vector<WorkGuard> keepRunning;
    std::size_t nextLoop = 0;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::thread_pool workers;
};

}  // namespace server
