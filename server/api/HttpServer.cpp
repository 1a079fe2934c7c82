#include "server/api/HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "server/api/ConnectionStream.h"
#include "server/core/Random.h"
#include "server/core/RequestTrace.h"

namespace server {

// What every connection of one server shares: where blocking work runs and
// how much of it there is.
struct HttpLanes {
    explicit HttpLanes(const HttpOptions& options)
        : workers(static_cast<std::size_t>(std::max(1, options.workers))),
          hashers(static_cast<std::size_t>(std::max(1, options.hashLanes))) {}
    boost::asio::thread_pool workers;
    boost::asio::thread_pool hashers;
    std::atomic<int> hashesWaiting{0};
    std::atomic<int> connections{0};
};

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr auto WriteTimeout = std::chrono::seconds(10);
constexpr std::uint32_t HeaderLimit = 16 * 1024;
// A connection beyond the cap gets this long to send its one request.
constexpr auto OverCapHeaderTimeout = std::chrono::seconds(1);
// Connections beyond the cap that are still read for one request.
constexpr int OverCapAllowance = 64;
constexpr auto LongestAcceptPause = std::chrono::milliseconds(1000);
// Only so much of a path reaches the access log: it is the client's text.
constexpr std::size_t LoggedPathLimit = 256;

// The Date header's IMF-fixdate (RFC 9110 §5.6.7), spelled out rather than
// taken from strftime, whose names follow the process locale.
std::string HttpDate(std::time_t now) {
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", Days[tm.tm_wday], tm.tm_mday,
                  Months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// The Date header of this second, formatted once a second per event loop.
const std::string& CurrentHttpDate() {
    thread_local std::time_t second = 0;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        second = now;
        text = HttpDate(now);
    }
    return text;
}

// A request id: 16 hex digits, unique within the process's life. Each event
// loop counts from a random start of its own, rather than asking the system
// for random bytes per request; the ids only tie log lines together.
std::string NextRequestId() {
    thread_local std::uint64_t next = RandomUint64();
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (std::uint64_t id = next++, i = 16; i-- > 0; id >>= 4) text[i] = Digits[id & 0xf];
    return text;
}

// What the access log says of one request; filled as the request is read.
struct RequestFacts {
    std::string id;
    std::string method;
    std::string path;
    std::chrono::steady_clock::time_point started;
};

HttpResponse Busy(std::string_view code, std::string_view message, const std::string& route) {
    auto answer = ApiRouter::Error(503, code, message);
    answer.headers.emplace_back("Retry-After", "1");
    answer.route = route;
    return answer;
}

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(ConnectionStream stream_, const ApiRouter& router_, HttpLanes& lanes_, const HttpOptions& options_,
            bool overCap_)
        : stream(std::move(stream_)), router(router_), lanes(lanes_), options(options_), overCap(overCap_) {
        ++lanes.connections;
        beast::error_code ignored;
        auto endpoint = stream.Transport().socket().remote_endpoint(ignored);
        remoteAddress = ignored ? std::string() : endpoint.address().to_string();
    }
    ~Session() { --lanes.connections; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    net::any_io_executor Executor() { return stream.get_executor(); }

    // The TLS handshake shares the first request's header time.
    void Start() {
        Expire();
        stream.Start([self = shared_from_this()](beast::error_code error) {
            if (error) return self->Close();
            self->ReadNext();
        });
    }

private:
    void Expire() {
        stream.Transport().expires_after(overCap ? std::chrono::milliseconds(OverCapHeaderTimeout)
                                                 : options.headerTimeout);
    }

    void ReadNext() {
        parser.emplace();
        parser->body_limit(options.maxBodyBytes);
        parser->header_limit(HeaderLimit);
        Expire();
        http::async_read_header(stream, buffer, *parser,
                                beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
    }

    // Answers a read failure; false when the request may go on.
    bool Failed(beast::error_code error) {
        if (!error) return false;
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == net::error::operation_aborted || error == net::error::connection_reset ||
            error == net::error::eof || ConnectionStream::IsPeerGone(error)) {
            Close();
        } else if (error == http::error::body_limit) {
            Reply(ApiRouter::Error(413, "payload_too_large", "the request body is too large"), false, 11);
        } else {
            Reply(ApiRouter::Error(400, "malformed_request", "the request could not be read"), false, 11);
        }
        return true;
    }

    void OnHeader(beast::error_code error, std::size_t) {
        facts = RequestFacts{NextRequestId(), {}, {}, std::chrono::steady_clock::now()};
        trace.Begin(facts.started);
        if (!error) {
            const auto& header = parser->get();
            facts.method = std::string(header.method_string());
            std::string_view target(header.target().data(), header.target().size());
            facts.path = std::string(target.substr(0, std::min(target.find('?'), LoggedPathLimit)));
        }
        if (Failed(error)) return;
        stream.Transport().expires_after(options.bodyTimeout);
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
        trace.Stamp(RequestTrace::Stage::BodyRead);

        auto& message = parser->get();
        std::string_view target(message.target().data(), message.target().size());
        HttpRequest request{std::string(message.method_string()),
                            std::string(target.substr(0, target.find('?'))),
                            std::string(message[http::field::authorization]),
                            std::move(message.body()),
                            remoteAddress,
                            std::string(message[http::field::accept_encoding])};
        bool keepAlive = message.keep_alive() && !overCap;
        unsigned version = message.version();
        if (overCap && request.path != "/healthz")
            return Reply(Busy("too_many_connections", "the server has too many connections; try again shortly", {}),
                         false, version);
        switch (router.CostOf(request)) {
        case ApiRouter::Cost::Quick: {
            trace.Stamp(RequestTrace::Stage::HandlerStarted);
            auto answer = router.Handle(request);
            trace.Stamp(RequestTrace::Stage::HandlerDone);
            return Reply(std::move(answer), keepAlive, version);
        }
        case ApiRouter::Cost::Blocking:
            return Elsewhere(lanes.workers, std::move(request), keepAlive, version,
                             [this](const HttpRequest& r) { return router.Handle(r); });
        case ApiRouter::Cost::Hashing: break;
        }
        if (lanes.hashesWaiting.fetch_add(1) >= options.hashQueueLength) {
            --lanes.hashesWaiting;
            return Reply(Busy("busy", "too many logins at once; try again shortly", request.path), keepAlive, version);
        }
        Elsewhere(lanes.hashers, std::move(request), keepAlive, version,
                  [this, queued = std::chrono::steady_clock::now()](const HttpRequest& r) {
                      --lanes.hashesWaiting;
                      if (std::chrono::steady_clock::now() - queued > options.hashQueueWait)
                          return Busy("busy", "too many logins at once; try again shortly", r.path);
                      return router.Handle(r);
                  });
    }

    // Answers on `pool` and sends the answer from the connection's own loop.
    template <class Answer>
    void Elsewhere(net::thread_pool& pool, HttpRequest request, bool keepAlive, unsigned version, Answer answer) {
        net::post(pool, [self = shared_from_this(), request = std::move(request), keepAlive, version,
                         answer = std::move(answer)]() mutable {
            // The connection waits for this answer, so only this thread touches the trace meanwhile.
            RequestTrace::Scope scope(self->trace);
            self->trace.Stamp(RequestTrace::Stage::HandlerStarted);
            auto response = answer(request);
            self->trace.Stamp(RequestTrace::Stage::HandlerDone);
            net::post(self->stream.get_executor(),
                      [self, response = std::move(response), keepAlive, version]() mutable {
                          self->Reply(std::move(response), keepAlive, version);
                      });
        });
    }

    // The status line and the header, written out at once: Beast's
    // serializer assembles the same bytes from a list of allocated fields at
    // a cost that shows on every answer. A HEAD answer carries the GET
    // answer's headers, its length included, and no body (RFC 9112 §6.3): a
    // body here would be read as the start of the next response on a
    // kept-alive connection. 204 carries no length at all.
    std::string Head(const HttpResponse& answer, bool keepAlive, unsigned version) const {
        std::string head;
        head.reserve(160 + answer.contentType.size());
        head += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        head += std::to_string(answer.status);
        head += ' ';
        const auto reason = http::obsolete_reason(static_cast<http::status>(answer.status));
        head.append(reason.data(), reason.size());
        head += "\r\nDate: ";
        head += CurrentHttpDate();
        if (!answer.contentType.empty()) {
            head += "\r\nContent-Type: ";
            head += answer.contentType;
        }
        for (const auto& [name, value] : answer.headers) {
            head += "\r\n";
            head += name;
            head += ": ";
            head += value;
        }
        if (!facts.id.empty()) {
            head += "\r\nX-Request-Id: ";
            head += facts.id;
        }
        if (version == 10 && keepAlive) head += "\r\nConnection: keep-alive";
        if (version != 10 && !keepAlive) head += "\r\nConnection: close";
        const bool headOnly = facts.method == "HEAD";
        if (answer.status != 204 && (!headOnly || !answer.contentType.empty() || !answer.body.empty())) {
            head += "\r\nContent-Length: ";
            head += std::to_string(answer.body.size());
        }
        head += "\r\n\r\n";
        return head;
    }

    void Reply(HttpResponse answer, bool keepAlive, unsigned version) {
        trace.Stamp(RequestTrace::Stage::Replying);
        // The head and the body leave as one buffer: over TLS, the two as a
        // pair of buffers larger than one TLS record stalled the answer
        // before its first byte.
        auto bytes = std::make_shared<std::string>(Head(answer, keepAlive, version));
        if (facts.method != "HEAD") *bytes += answer.body;
        // Logged before the answer leaves, so whoever has the answer can
        // already find its line.
        LogAccess(answer.status, answer.route);
        stream.Transport().expires_after(WriteTimeout);
        net::async_write(stream, net::buffer(*bytes),
                         [self = shared_from_this(), bytes, keepAlive, status = answer.status,
                          route = std::move(answer.route)](beast::error_code error, std::size_t) {
                             self->trace.Stamp(RequestTrace::Stage::Written);
                             self->LogIfSlow(status, route);
                             if (error || !keepAlive) return self->Close();
                             self->ReadNext();
                         });
    }

    // Never a header value or a body: tokens and passwords travel there.
    void LogAccess(int status, const std::string& route) {
        if (options.accessLog == nullptr) return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - facts.started).count();
        options.accessLog->Request({facts.id, facts.method, facts.path, route, status, ms});
    }

    void LogIfSlow(int status, const std::string& route) {
        const double ms = trace.TotalMs();
        if (options.slowLog == nullptr || options.slowRequestMs <= 0 || ms < options.slowRequestMs) return;
        nlohmann::json fields = {{"requestId", facts.id},   {"method", facts.method},
                                 {"path", facts.path},      {"route", route},
                                 {"status", status},        {"ms", std::round(ms * 1000) / 1000},
                                 {"stages", trace.Stages()}};
        if (trace.BatchSize() > 0) fields["batch"] = trace.BatchSize();
        options.slowLog->Warning("slow_request", std::move(fields));
    }

    void Close() {
        stream.Transport().expires_after(WriteTimeout);
        stream.Finish([self = shared_from_this()] {
            beast::error_code ignored;
            self->stream.Transport().socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    ConnectionStream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    const ApiRouter& router;
    HttpLanes& lanes;
    const HttpOptions& options;
    const bool overCap;
    std::string remoteAddress;
    RequestFacts facts;
    RequestTrace trace;
};

}  // namespace

HttpServer::HttpServer(const ApiRouter& router_, HttpOptions options_)
    : router(router_),
      options(std::move(options_)),
      lanes(std::make_unique<HttpLanes>(options)),
      loops([ioThreads = options.ioThreads] {
          int count = ioThreads > 0 ? ioThreads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
          std::vector<std::unique_ptr<net::io_context>> made;
          for (int i = 0; i < count; ++i) made.push_back(std::make_unique<net::io_context>(1));
          return made;
      }()),
      acceptor(*loops.front()),
      acceptPause(*loops.front()) {
    for (auto& loop : loops) keepRunning.push_back(net::make_work_guard(*loop));
}

HttpServer::~HttpServer() {
    Stop();
    lanes->workers.join();
    lanes->hashers.join();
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
        if (error) return PauseAccepting();
        acceptBackoff = std::chrono::milliseconds(0);
        const int open = lanes->connections.load();
        if (open < options.maxConnections + OverCapAllowance) {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto stream =
                options.tls ? ConnectionStream(std::move(socket), *options.tls) : ConnectionStream(std::move(socket));
            auto session =
                std::make_shared<Session>(std::move(stream), router, *lanes, options, open >= options.maxConnections);
            // The connection's own loop starts it, so it never runs anywhere else.
            net::post(session->Executor(), [session] { session->Start(); });
        }
        Accept();
    });
}

void HttpServer::PauseAccepting() {
    acceptBackoff = std::min(LongestAcceptPause, std::max(std::chrono::milliseconds(10), acceptBackoff * 2));
    acceptPause.expires_after(acceptBackoff);
    acceptPause.async_wait([this](beast::error_code error) {
        if (!error && acceptor.is_open()) Accept();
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
    lanes->workers.stop();
    lanes->hashers.stop();
}

}  // namespace server
