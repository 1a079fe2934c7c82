#include "server/api/HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace server {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// A connection that sends nothing for this long is closed; a short limit
// keeps slow or abandoned clients from piling up.
constexpr auto IdleTimeout = std::chrono::seconds(30);
constexpr auto WriteTimeout = std::chrono::seconds(10);
constexpr std::uint32_t HeaderLimit = 16 * 1024;

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const ApiRouter& router_, net::thread_pool& workers_, std::size_t maxBodyBytes_)
        : stream(std::move(socket)), router(router_), workers(workers_), maxBodyBytes(maxBodyBytes_) {
        beast::error_code ignored;
        auto endpoint = stream.socket().remote_endpoint(ignored);
        remoteAddress = ignored ? std::string() : endpoint.address().to_string();
    }

    net::any_io_executor Executor() { return stream.get_executor(); }

    void ReadNext() {
        parser.emplace();
        parser->body_limit(maxBodyBytes);
        parser->header_limit(HeaderLimit);
        stream.expires_after(IdleTimeout);
        http::async_read_header(stream, buffer, *parser,
                                beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
    }

private:
    // Answers a read failure; false when the request may go on.
    bool Failed(beast::error_code error) {
        if (!error) return false;
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset ||
            error == net::error::eof) {
            Close();
        } else if (error == http::error::body_limit) {
            Reply(ApiRouter::Error(413, "payload_too_large", "the request body is too large"), false, 11);
        } else {
            Reply(ApiRouter::Error(400, "malformed_request", "the request could not be read"), false, 11);
        }
        return true;
    }

    void OnHeader(beast::error_code error, std::size_t) {
        if (Failed(error)) return;
        // Clients such as curl wait a second for this before sending a larger body.
        if (beast::iequals(parser->get()[http::field::expect], "100-continue")) {
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(stream, *proceed, [self = shared_from_this(), proceed](beast::error_code e, std::size_t) {
                if (e) return self->Close();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream, buffer, *parser, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, std::size_t) {
        if (Failed(error)) return;

        auto& message = parser->get();
        std::string_view target(message.target().data(), message.target().size());
        HttpRequest request{std::string(message.method_string()),
                            std::string(target.substr(0, target.find('?'))),
                            std::string(message[http::field::authorization]), std::move(message.body()),
                            remoteAddress};
        bool keepAlive = message.keep_alive();
        unsigned version = message.version();
        if (router.IsQuick(request)) return Reply(router.Handle(request), keepAlive, version);
        net::post(workers, [self = shared_from_this(), request = std::move(request), keepAlive, version]() mutable {
            auto answer = self->router.Handle(request);
            net::post(self->stream.get_executor(), [self, answer = std::move(answer), keepAlive, version]() mutable {
                self->Reply(std::move(answer), keepAlive, version);
            });
        });
    }

    void Reply(HttpResponse answer, bool keepAlive, unsigned version) {
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.status), version);
        if (!answer.contentType.empty()) response->set(http::field::content_type, answer.contentType);
        for (const auto& [name, value] : answer.headers) response->set(name, value);
        response->body() = std::move(answer.body);
        response->keep_alive(keepAlive);
        response->prepare_payload();
        stream.expires_after(WriteTimeout);
        http::async_write(stream, *response,
                          [self = shared_from_this(), response, keepAlive](beast::error_code error, std::size_t) {
                              if (error || !keepAlive) return self->Close();
                              self->ReadNext();
                          });
    }

    void Close() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    const ApiRouter& router;
    net::thread_pool& workers;
    const std::size_t maxBodyBytes;
    std::string remoteAddress;
};

}  // namespace

HttpServer::HttpServer(const ApiRouter& router_, int ioThreads, int workerThreads, std::size_t maxBodyBytes_)
    : router(router_),
      maxBodyBytes(maxBodyBytes_),
      loops([ioThreads] {
          int count = ioThreads > 0 ? ioThreads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
          std::vector<std::unique_ptr<net::io_context>> made;
          for (int i = 0; i < count; ++i) made.push_back(std::make_unique<net::io_context>(1));
          return made;
      }()),
      acceptor(*loops.front()),
      workers(static_cast<std::size_t>(std::max(1, workerThreads))) {
    for (auto& loop : loops) keepRunning.push_back(net::make_work_guard(*loop));
}

HttpServer::~HttpServer() {
    Stop();
    workers.join();
}

int HttpServer::Bind(const std::string& address, int port) {
    beast::error_code error;
    auto ip = net::ip::make_address(address, error);
    if (error) return -1;
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol(), error);
    // SO_REUSEADDR only lets a restart bind past old TIME_WAIT connections; a
    // port that another server listens on is still refused.
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) return -1;
    return acceptor.local_endpoint().port();
}

void HttpServer::Accept() {
    auto& loop = *loops[nextLoop++ % loops.size()];
    acceptor.async_accept(loop, [this](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted || !acceptor.is_open()) return;
        if (!error) {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto session = std::make_shared<Session>(std::move(socket), router, workers, maxBodyBytes);
            // The connection's own loop starts it, so it never runs anywhere else.
            net::post(session->Executor(), [session] { session->ReadNext(); });
        }
        Accept();
    });
}

bool HttpServer::Run() {
    if (!acceptor.is_open()) return false;
    Accept();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < loops.size(); ++i) threads.emplace_back([this, i] { loops[i]->run(); });
    loops.front()->run();
    for (auto& thread : threads) thread.join();
    return true;
}

void HttpServer::Stop() {
    // A stopped io_context stays stopped, so a Stop() before Run() is kept.
    for (auto& loop : loops) loop->stop();
    workers.stop();
}

}  // namespace server
