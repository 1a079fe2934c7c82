#pragma once
// The server's certificate and private key, read once at start into the TLS
// settings every encrypted connection shares. A certificate or key that
// cannot be read, a key that belongs to another certificate, or a key locked
// with a passphrase refuses the start with the file's name and OpenSSL's
// reason; the key's bytes never reach an error text or a log.

#include <boost/asio/ssl/context.hpp>

#include <filesystem>
#include <stdexcept>

namespace server {

class TlsIdentityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TlsIdentity {
public:
    // `certificateFile` holds the server's certificate first and then any
    // intermediate ones (PEM); `keyFile` its unencrypted key (PEM). Throws
    // TlsIdentityError.
    TlsIdentity(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile);
    TlsIdentity(const TlsIdentity&) = delete;
    TlsIdentity& operator=(const TlsIdentity&) = delete;

    // Shared by every connection; OpenSSL locks it itself.
    boost::asio::ssl::context& Context() { return context; }

private:
    boost::asio::ssl::context context;
};

}  // namespace server
