#pragma once
// The bytes of one HTTP connection, in the clear or inside TLS, behind one
// stream type, so a connection reads and writes the same way either way.
// The TLS side is Beast's SSL stream over the same timed TCP stream.

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <utility>
#include <variant>

namespace server {

class ConnectionStream {
public:
    using executor_type = boost::beast::tcp_stream::executor_type;

    // In the clear.
    explicit ConnectionStream(boost::asio::ip::tcp::socket socket)
        : streams(std::in_place_index<0>, std::move(socket)) {}
    // Encrypted with `tls`, which outlives the connection.
    ConnectionStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls)
        : streams(std::in_place_index<1>, std::move(socket), tls) {}

    // The TCP connection underneath: its time-outs, its socket.
    boost::beast::tcp_stream& Transport() {
        return std::visit([](auto& s) -> boost::beast::tcp_stream& { return boost::beast::get_lowest_layer(s); },
                          streams);
    }
    executor_type get_executor() { return Transport().get_executor(); }

    // Calls `done(error)` once the connection may carry HTTP: after the TLS
    // handshake, or at once in the clear.
    template <class Handler>
    void Start(Handler&& done) {
        if (auto* tls = std::get_if<Tls>(&streams))
            return tls->async_handshake(boost::asio::ssl::stream_base::server, std::forward<Handler>(done));
        std::forward<Handler>(done)(boost::beast::error_code());
    }

    // Calls `done()` once TLS has said goodbye (close_notify) or failed to,
    // or at once in the clear; the caller then ends the TCP connection.
    template <class Handler>
    void Finish(Handler&& done) {
        if (auto* tls = std::get_if<Tls>(&streams))
            return tls->async_shutdown(
                [done = std::forward<Handler>(done)](boost::beast::error_code) mutable { done(); });
        std::forward<Handler>(done)();
    }

    // A peer that closes its TCP connection without TLS's goodbye has only
    // gone away, as a plain one that closes between requests has.
    static bool IsPeerGone(const boost::beast::error_code& error) {
        return error == boost::asio::ssl::error::stream_truncated;
    }

    // The stream operations Beast's HTTP reads and writes use.
    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        std::visit([&](auto& s) { s.async_read_some(buffers, std::forward<Handler>(handler)); }, streams);
    }
    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        std::visit([&](auto& s) { s.async_write_some(buffers, std::forward<Handler>(handler)); }, streams);
    }

private:
    using Tls = boost::beast::ssl_stream<boost::beast::tcp_stream>;
    std::variant<boost::beast::tcp_stream, Tls> streams;
};

}  // namespace server
